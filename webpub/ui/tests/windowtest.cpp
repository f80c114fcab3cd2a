/*
 * Prepares a main window test so that it runs without a user: folders under the test's root, a
 * fixed log clock, a recording shell opener and dialog answers given in advance. Solutions are
 * made by changing the one shared fixture, saving it under a new name and changing it back, so
 * each helper has to leave the fixture as it found it. Tests store their solutions first, then
 * call newPrivate, which lines up the file dialog answers before the window asks for them.
 */
#include "windowtest.h"

#include "webpub/shell.h"

#include "results/storedsolution.h"

#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <QTreeWidget>

#include <filesystem>

namespace webpubtest {

namespace fs = std::filesystem;

void WindowTest::SetUp()
{
    CatalogueTest::SetUp();
    auto& p = common::pathTable();
    p.UserId = "u01";
    p.UserName = "Uma";
    p.SystemFolder = systemFolder();
    // The folders end in a slash because file names are appended to them directly.
    p.TempFolder = root().string() + "/tmp/";
    p.PrivateFolder = root().string() + "/solutions/";
    p.PrivateWebFolder = root().string() + "/web/private/u01/";
    p.SharedWebFolder = root().string() + "/web/shared/";
    p.GlobalWebFolder = root().string() + "/web/global/";
    for (const std::string& f :
         {p.TempFolder, p.PrivateFolder, p.PrivateWebFolder, p.SharedWebFolder, p.GlobalWebFolder})
        fs::create_directories(f);
    webpub::setFailedLogClock([] { return std::string("03/14/2026 10:20:30"); });
    // Captures this, so TearDown has to remove the opener before the fixture object goes away.
    webpub::setShellOpener([this](const std::string& target) {
        m_opened.push_back(target);
        return true;
    });
    webpub::ResetCurrentCatalogue();
    buildFixture();
    reports_testkit::loadFixtureInRows(fixture());
}

void WindowTest::TearDown()
{
    common::setModalRunner({});
    webpub::setShellOpener({});
    webpub::setFailedLogClock({});
    results::FreeInputKernelFile();
    CatalogueTest::TearDown();
}

GkHandle WindowTest::outer(const char* key) const
{
    return GkLoadFindOuterByString(fixture().load, key, common::PropKey);
}

// The order is change, save, undo. EXPECT is used because ASSERT cannot return from a function
// with a result, and because undo still has to run after a failed save.
std::string WindowTest::solution(const std::string& name, const std::function<void()>& change,
                                 const std::function<void()>& undo)
{
    if (change)
        change();
    const std::string path = common::pathTable().PrivateFolder + name;
    EXPECT_EQ(GkFileSave(fixture().file, path.c_str()), 0);
    if (undo)
        undo();
    return path;
}

std::string WindowTest::withContainers(const std::string& name, int16_t count)
{
    const GkHandle vehicles = outer("nqCargoVane1");
    // Undo writes back a fixed 2, the fixture's own count, rather than a value read beforehand; a
    // fixture with another count needs this line changed too.
    return solution(name, [&] { common::SetWordProp(vehicles, common::PropVehicleCount, count); },
                    [&] { common::SetWordProp(vehicles, common::PropVehicleCount, 2); });
}

std::string WindowTest::withCaption(const std::string& name, const std::string& caption)
{
    const GkHandle input = outer("nqInput");
    // Read before the change, so that undo can restore it whatever the fixture holds.
    const std::string before = common::GetStringProp(input, common::PropProductName);
    return solution(name, [&] { common::SetStringProp(input, common::PropProductName, caption); },
                    [&] { common::SetStringProp(input, common::PropProductName, before); });
}

std::string WindowTest::withoutProductName(const std::string& name)
{
    return withCaption(name, "");
}

void WindowTest::answerFile(const std::string& fileName)
{
    common::FileDialogAnswer a;
    a.fileName = fileName;
    m_fileDialog->answer(a);
}

// Builds the folder followed by each name behind a NUL, as in folder, NUL, s1.nlf, NUL, s2.nlf.
// The NUL is made as a one-character string because the literal "\0" would append nothing.
void WindowTest::answerFiles(const std::vector<std::string>& names)
{
    std::string joined = common::pathTable().PrivateFolder;
    for (const std::string& n : names)
        joined += std::string(1, '\0') + n;
    answerFile(joined);
}

// The first answer names the catalogue and the second picks the solutions. A single file is given
// as a full path, several in the joined form, and an empty list gives no second answer.
void WindowTest::newPrivate(webpub::FrmWebPub& window, const std::string& name, const std::vector<std::string>& files)
{
    answerFile(common::pathTable().PrivateWebFolder + name + ".txt");
    if (files.size() == 1)
        answerFile(common::pathTable().PrivateFolder + files[0]);
    else if (!files.empty())
        answerFiles(files);
    window.newCatalogue(webpub::kPrivateCatalogue);
}

std::string WindowTest::folder(const std::string& name) const
{
    return common::pathTable().PrivateWebFolder + name + "/";
}

// Reads the rows from top to bottom, so the result also shows the order in which the window lists
// them.
std::vector<std::string> WindowTest::column(const webpub::FrmWebPub& window, int c)
{
    std::vector<std::string> texts;
    for (int i = 0; i < window.lstgweb()->topLevelItemCount(); ++i)
        texts.push_back(window.lstgweb()->topLevelItem(i)->text(c).toStdString());
    return texts;
}

} // namespace webpubtest
