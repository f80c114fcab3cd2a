/*
 * Opens the settings dialog on a prepared load and checks where the user text comes from and where
 * it goes. The text has two homes, a string property on the outer keyed nqInput and a usertext
 * section per language in the settings file, and the tests change one to see that the other stays
 * or follows. Leaving the dialog with accept stores into both, while the page's apply touches the
 * file alone. The font chooser is replaced throughout, so no test waits on a modal window.
 */
#include "reports/usertextpage.h"

#include "reports/frmsettings.h"
#include "reports_testkit/reportstest.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/usertext.h"
#include "platform/ini.h"
#include "reports/pagesettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using reports::FrmSettings;
using reports::UserTextPage;

class UserTextPageTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports::setFontChooser([](QWidget*, const QFont&) { return std::optional<QFont>(); });
    }
    void TearDown() override
    {
        // The chooser sits in a function static and outlives the dialog, so a font stub set by one
        // test must be replaced before the next one runs.
        reports::setFontChooser([](QWidget*, const QFont&) { return std::optional<QFont>(); });
        ReportsTest::TearDown();
    }

    std::unique_ptr<FrmSettings> open(int mode)
    {
        reports::SettingsDialogMode() = static_cast<uint8_t>(mode);
        return std::make_unique<FrmSettings>();
    }
    static GkHandle input() { return common::FindOuterByKey("nqInput"); }
};

TEST_F(UserTextPageTest, FillsFromTheLoadOrFromTheLanguagesDefaults)
{
    writeSettings("[usertext1]\ntext1=first default\ntext6=last default\n[usertext2]\ntext1=zweite Sprache\n");
    auto dialog = open(1);
    UserTextPage* page = dialog->userTextPage();
    EXPECT_EQ(page->line(0)->text().toStdString(), "User text line 1"); // shown without its padding
    EXPECT_EQ(page->line(0)->font().family(), "Courier New");

    // With the property gone the page falls back to the section of the current language, which is
    // why the language switch below changes the text shown.
    common::RemoveProp(input(), common::PropUserText);
    dialog = open(1);
    EXPECT_EQ(dialog->userTextPage()->line(0)->text(), "first default");
    EXPECT_EQ(dialog->userTextPage()->line(5)->text(), "last default");
    common::pathTable().Language = 2;
    dialog = open(2);
    EXPECT_EQ(dialog->userTextPage()->line(0)->text(), "zweite Sprache");
}

TEST_F(UserTextPageTest, ApplyWritesPaddedDefaultsAndLeavesTheLoad)
{
    auto dialog = open(1);
    UserTextPage* page = dialog->userTextPage();
    const std::string before = common::GetStringProp(input(), common::PropUserText);
    page->line(0)->setText(QString(80, 'x'));
    page->line(1)->setText("short");
    page->line(2)->setText("two\nlines");
    // The three texts cover cutting (80 characters to 70), padding (5 characters plus 65 blanks)
    // and a line break, which would split the entry in the file and so becomes a blank.
    page->apply();
    dialog->reject();
    const std::string file = settingsFile();
    EXPECT_EQ(platform::ini::findValue(file, "usertext1", "text1"), std::string(70, 'x'));
    EXPECT_NE(readFile(file).find("text2=short" + std::string(65, ' ') + "\r\n"), std::string::npos);
    EXPECT_NE(readFile(file).find("text3=two lines"), std::string::npos);
    EXPECT_EQ(common::userTextLines()[1], "short" + std::string(65, ' '));
    EXPECT_EQ(common::GetStringProp(input(), common::PropUserText), before);
}

TEST_F(UserTextPageTest, ABlankLineTakesWhatIsTypedIntoIt)
{
    // An analysis saved without user text keeps six lines of blanks, each as wide as a line may be.
    common::SetStringProp(input(), common::PropUserText, std::string(420, ' '));
    auto dialog = open(1);
    QLineEdit* first = dialog->userTextPage()->line(0);

    // The field holds at most 70 characters. If it showed the 70 padding blanks it would be full,
    // and the insert at its end would add nothing.
    first->end(false);
    first->insert("Deliver before noon");
    dialog->accept();

    EXPECT_EQ(common::GetStringProp(input(), common::PropUserText).substr(0, 70),
              "Deliver before noon" + std::string(51, ' '));
}

TEST_F(UserTextPageTest, OkCreatesTheInputOuterWhenTheLoadHasNone)
{
    common::DeleteOuterWithParts(input());
    ASSERT_LE(input(), 0);
    auto dialog = open(3);
    dialog->userTextPage()->line(5)->setText("bottom");
    dialog->accept();
    ASSERT_GT(input(), 0);
    const std::string text = common::GetStringProp(input(), common::PropUserText);
    EXPECT_EQ(text.size(), 420u);
    // The six lines are joined without separators, 70 characters each, so the last one starts at 5
    // * 70 = 350.
    EXPECT_EQ(text.substr(350, 6), "bottom");
    EXPECT_EQ(platform::ini::getString(settingsFile(), "usertext1", "text6", ""), "bottom");
}

TEST_F(UserTextPageTest, ArrowKeysCycleThroughTheSixLines)
{
    auto dialog = open(5);
    dialog->show();
    // A widget reports focus only inside the active window, so the focus checks depend on this
    // call.
    QApplication::setActiveWindow(dialog.get());
    UserTextPage* page = dialog->userTextPage();
    page->line(0)->setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(page->line(0), &up);
    EXPECT_TRUE(page->line(5)->hasFocus());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(page->line(5), &down);
    EXPECT_TRUE(page->line(0)->hasFocus());
}

TEST_F(UserTextPageTest, FontIsWrittenToItsSectionAsSpelt)
{
    writeSettings("[UTSettings]\nName=Arial\n");
    reports::setFontChooser([](QWidget*, const QFont&) {
        QFont font("Times New Roman");
        font.setPointSize(12);
        font.setBold(true);
        return std::optional<QFont>(font);
    });
    auto dialog = open(1);
    dialog->userTextPage()->chooseFont();
    // The heading keeps the spelling already in the file although the page writes to UTsettings,
    // so section names are matched without regard to case.
    EXPECT_EQ(readFile(settingsFile()), "[UTSettings]\r\nName=Times New Roman\r\nSize=12\r\nBold=-1\r\nItalic=0\r\n");
    EXPECT_EQ(dialog->userTextPage()->line(3)->font().family(), "Times New Roman");
    writeSettings("[UTsettings]\nName=Arial\nSize=big\n");
    // A size that is not a number reads as 8 points.
    EXPECT_FLOAT_EQ(reports::ReadUserTextFont().Size, 8.0f);
}

} // namespace
