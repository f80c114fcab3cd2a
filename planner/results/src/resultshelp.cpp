/*
 * Answers the results window's Help menu by item number and opens the product page named in the
 * setup file. Some help pages are chosen through the shared programHelpFile, which is changed for
 * one call and then set to the results topic.
 */
#include "results/resultshelp.h"

#include "common/frmabout.h"
#include "common/help.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include <platform/ini.h>
#include <platform/process.h>

namespace results {

namespace {

// The help topics the Help menu's items 4 to 6 show, and the results window's own.
constexpr std::size_t kResultsHelpTopic = 3;
constexpr std::size_t kHelpItemTopics[3] = {4, 12, 18};

} // namespace

void ShowResultsHelp(int16_t index, QWidget* parent)
{
    switch (index) {
    case 1:
    case 2: common::ShowHtmlHelp(index); break;
    case 3: common::ShowDialogHelp(4); break;
    case 4:
    case 5:
    case 6: {
        const auto& topics = common::helpTopicTable();
        const std::string& folder = common::pathTable().HelpFolder;
        // Item 5, for example, takes slot 1 and so topic 12. The file is set before ShowHtmlHelp
        // and moved to the results topic after it, or the item's file would stay in force.
        common::programHelpFile() = folder + topics[kHelpItemTopics[index - 4]].file;
        common::ShowHtmlHelp(1);
        common::programHelpFile() = folder + topics[kResultsHelpTopic].file;
        break;
    }
    case 8: {
        common::frmAbout about(parent);
        common::runModal(about);
        break;
    }
    default: break;
    }
}

void OpenProductPage()
{
    const std::string address =
        platform::ini::getString(common::appFolder() + "zqsetup.ini", "Internet", "ProductPage", "", 1024);
    // A missing or empty entry opens nothing.
    if (!address.empty())
        platform::openDocument(address);
}

} // namespace results
