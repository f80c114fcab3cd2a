/*
 * Checks the Qt message box and the switching of the backend behind it. The first test shows real
 * boxes: a timer queued before each blocking show() finds the open box, notes its looks and
 * presses a button, and the checks follow once show() has returned. The second installs a backend
 * with scripted answers, asks one question and puts the previous backend back.
 */
#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Finds the box among the application's top-level windows, since show() hands out no pointer to
// it. Hidden boxes are skipped, and null means none is open.
QMessageBox* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The Qt box is driven by pressing its buttons from a timer, so the test never waits.
TEST(MessageBox, QtBoxMapsButtonsIconsAndResultsAndIsApplicationModal)
{
    struct Case {
        const char* name;
        int buttons;
        int icon;
        QMessageBox::StandardButton press;
        QMessageBox::Icon wantIcon;
        int wantResult;
    };
    const Case cases[] = {
        {"OkCritical", platform::MB_OK, platform::MB_ICONCRITICAL, QMessageBox::Ok, QMessageBox::Critical, platform::IDOK},
        {"CancelQuestion", platform::MB_OKCANCEL, platform::MB_ICONQUESTION, QMessageBox::Cancel, QMessageBox::Question,
         platform::IDCANCEL},
        {"YesExclamation", platform::MB_YESNO, platform::MB_ICONEXCLAMATION, QMessageBox::Yes, QMessageBox::Warning,
         platform::IDYES},
        {"NoInformation", platform::MB_YESNO, platform::MB_ICONINFORMATION, QMessageBox::No, QMessageBox::Information,
         platform::IDNO},
        {"CancelOfThree", platform::MB_YESNOCANCEL, platform::MB_ICONQUESTION, QMessageBox::Cancel,
         QMessageBox::Question, platform::IDCANCEL},
        {"NoOfThree", platform::MB_YESNOCANCEL, platform::MB_ICONQUESTION, QMessageBox::No, QMessageBox::Question,
         platform::IDNO},
        {"YesOfADeletion", platform::MB_YESNO | platform::MB_DEFBUTTON2, platform::MB_ICONQUESTION,
         QMessageBox::Yes, QMessageBox::Question, platform::IDYES},
    };
    platform::QtMessageBoxBackend qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenText;
        Qt::WindowModality seenModality = Qt::NonModal;
        // Has to be queued before show(), which blocks: the timer fires inside the box's own event
        // loop. The captured locals are still alive then, because this frame is waiting in show().
        QTimer::singleShot(0, [&] {
            QMessageBox* box = openBox();
            if (!box)
                return;
            // Copied out before the click, as the box may be gone once show() returns.
            seenIcon = box->icon();
            seenText = box->text();
            seenModality = box->windowModality();
            // The default is the answer that loses nothing: Yes (save) of the three, No of a deletion.
            if (c.buttons == platform::MB_YESNOCANCEL) {
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
            }
            if (c.buttons & platform::MB_DEFBUTTON2) {
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
            }
            box->button(c.press)->click();
        });
        // Should the press miss the box, this closes it so the test fails instead of waiting.
        QTimer::singleShot(5000, [] {
            if (QMessageBox* box = openBox())
                box->done(-1);
        });

        // The table packs the default-button flag into the buttons, but the request takes it
        // apart: the deletion row passes plain MB_YESNO here and true as the last field.
        int result = qt.show(platform::MessageRequest{"Caf\xe9", c.buttons & ~platform::MB_DEFBUTTON2, c.icon,
                                                      "Title", (c.buttons & platform::MB_DEFBUTTON2) != 0});

        EXPECT_EQ(result, c.wantResult);
        EXPECT_EQ(seenIcon, c.wantIcon);
        // The request holds é as the single byte E9, which is not valid UTF-8 on its own. The box
        // must show the character that UTF-8 writes as C3 A9, so the text is converted on the way.
        EXPECT_EQ(seenText, QString::fromUtf8("Caf\xc3\xa9"));
        EXPECT_EQ(seenModality, Qt::ApplicationModal);
    }
}

TEST(MessageBox, InstalledBackendServesUntilReplaced)
{
    auto scripted = std::make_shared<platform::ScriptedMessageBox>(std::vector<int>{platform::IDNO});

    // Installing returns the backend it replaces. Keeping that one lets the next swap restore it,
    // before the checks run, and hand back the scripted one for comparison.
    std::shared_ptr<platform::MessageBoxBackend> before = platform::setMessageBoxBackend(scripted);
    int answer = platform::messageBoxBackend().show({"Sure?", platform::MB_YESNO, platform::MB_ICONNONE, "T"});
    std::shared_ptr<platform::MessageBoxBackend> replaced = platform::setMessageBoxBackend(before);

    EXPECT_EQ(answer, platform::IDNO);
    EXPECT_EQ(replaced, scripted);
    EXPECT_EQ(scripted->shown().size(), 1u);
    EXPECT_NE(&platform::messageBoxBackend(), scripted.get());
}

} // namespace
