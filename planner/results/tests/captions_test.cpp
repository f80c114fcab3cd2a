// The results window's captions as the English dictionary gives them: each item
// reads what it does, none is missing, and no menu offers two items that read alike.

#include "openwindowtest.h"

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

#include <QAction>
#include <QMenu>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

class EnglishCaptions : public viewertest::OpenWindowTest {
protected:
    void beforeOpen() override
    {
        platform::dict::resetForTests();
        ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
    }
    QString caption(const char* menu, int index) const
    {
        QAction* item = m_window->menuItem(menu, index);
        return item ? item->text() : QString("<no item>");
    }
};

TEST_F(EnglishCaptions, MenuItemsReadWhatTheyRun)
{
    struct Row {
        const char* menu;
        int index;
        const char* text;
    };
    const Row rows[] = {
        {"mnuRCitem", 10, "Show View at"},      // the rotation submenu
        {"mnuRCitem", 21, "Export Settings..."}, // Export > Settings
        {"mnuRCitem", 27, "Edit User Text"},    // the settings form on its user texts
        {"mnuRCitem", 29, "Show All"},          // Open / Close
        {"mnuRCitem", 31, "&email"},
        {"mnuRCitem", 33, "Load Editor"},       // Edit > Load Editor
        {"mnuEdit", 4, "Load Editor"},
        {"mnuemail", 1, "&Report"},             // the report as JPEG or PDF
        {"mnuemail", 2, "&Diagram"},
        {"mnuRCemail", 1, "&Report"},
        {"mnuRCemail", 2, "&Diagram"},
        {"mnuAttach", 1, "JPEG"},
        {"mnuSV", 2, "Restore Views"},          // back to the standard pictures
        {"mnuShowAll", 1, "Open"},
        {"mnuShowAll", 2, "Close"},
        {"mnuExport", 1, "&Settings..."},
        {"mnuExport5", 2, "TIF"},
        {"mnuExport5", 5, "Windows Bitmap"},
        {"mnuExport5", 8, "JPEG"},
        {"mnuExport7", 1, "PCX"},
        {"mnuSinfo", 1, "&ASCII"},
        {"mnuSinfo", 2, "&XML"},
        {"mnuExport2", 2, "Diagram + Ascii"},
        {"mnuExport2", 4, "&Web Page (Html format)"},
        {"mnuExport3", 3, "&Web Page (Html format)"},
        {"mnuBar", 6, "&Publisher"},
        {"mnuWPP", 2, "&Web Page Publisher"},
        {"mnuCatalog", 2, "Add to &Private Catalogues"},
        {"mnuCatalog", 5, "&Set Description Column to"}, // its Product Name / Product Code
        {"mnuCatalogNew", 3, "&Global"},
        {"mnuHelp", 3, "&How to Use Help"},
    };

    for (const Row& row : rows)
        EXPECT_EQ(caption(row.menu, row.index).toStdString(), row.text) << row.menu << " " << row.index;
    EXPECT_EQ(m_window->windowTitle().toStdString(), "CargoVane");
}

TEST_F(EnglishCaptions, EveryMenuItemHasATextOfItsOwn)
{
    for (QMenu* menu : m_window->findChildren<QMenu*>()) {
        std::set<QString> seen;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->text() == "-" || !item->isVisible())
                continue;
            SCOPED_TRACE(menu->title().toStdString());
            EXPECT_FALSE(item->text().contains("***")) << "a phrase missing from the dictionary";
            EXPECT_TRUE(seen.insert(item->text()).second) << item->text().toStdString();
        }
    }
}

} // namespace
