#pragma once
// The base of the main window's tests: user u01 with web folders of its own,
// the fixture's solution of two containers stored in the user's private folder
// under names the tests choose, scripted dialogs and an opener that records
// its calls.

#include "cataloguetest.h"

#include "webpub/frmwebpub.h"

#include <scenecore/gk.h>

#include <functional>
#include <string>
#include <vector>

namespace webpubtest {

class WindowTest : public CatalogueTest {
protected:
    void SetUp() override;
    void TearDown() override;
    GkHandle outer(const char* key) const;
    // The fixture saved as a stored solution; change alters it for this file only.
    std::string solution(const std::string& name, const std::function<void()>& change = {},
                         const std::function<void()>& undo = {});
    std::string withContainers(const std::string& name, int16_t count);
    std::string withoutProductName(const std::string& name);
    std::string withCaption(const std::string& name, const std::string& caption);
    void answerFile(const std::string& fileName);
    // Several files of the private folder in one selection.
    void answerFiles(const std::vector<std::string>& names);
    // A new private catalogue of that name with the given solutions added.
    void newPrivate(webpub::FrmWebPub& window, const std::string& name, const std::vector<std::string>& files);
    std::string folder(const std::string& name) const;
    static std::vector<std::string> column(const webpub::FrmWebPub& window, int c);

    std::vector<std::string> m_opened;
};

} // namespace webpubtest
