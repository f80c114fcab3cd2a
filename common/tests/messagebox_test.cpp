#include "common/messagebox.h"

#include "sitefixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

using MessageBox = SiteTest;

QMessageBox* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

TEST_F(MessageBox, ScriptedAnswersComeBackInOrderAndEveryBoxBeeps)
{
    auto box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDNO, common::IDCANCEL});
    common::setMessageBoxBackend(box);

    EXPECT_EQ(common::BeepMsgBox("Sure?", common::MB_YESNO, common::MB_ICONQUESTION, "T"), common::IDNO);
    EXPECT_EQ(common::BeepMsgBox("Go?", common::MB_OKCANCEL, common::MB_ICONEXCLAMATION, "T"), common::IDCANCEL);
    EXPECT_EQ(common::BeepMsgBox("Done", common::MB_OK, common::MB_ICONINFORMATION, "T"), common::IDOK);
    EXPECT_EQ(common::BeepMsgBox("Again?", common::MB_YESNO, common::MB_ICONCRITICAL, "T"), common::IDYES);

    EXPECT_EQ(box->beeps(), 4);
    ASSERT_EQ(box->shown().size(), 4u);
    EXPECT_EQ(box->shown()[1].icon, common::MB_ICONEXCLAMATION);
    EXPECT_EQ(box->shown()[1].buttons, common::MB_OKCANCEL);

    common::BeepMsgBox("Delete?", common::MB_YESNO | common::MB_DEFBUTTON2, common::MB_ICONQUESTION, "T");
    EXPECT_EQ(box->shown().back().buttons, common::MB_YESNO);
    EXPECT_TRUE(box->shown().back().secondIsDefault);
}

// The Qt box is driven by pressing its buttons from a timer, so the test never waits.
TEST_F(MessageBox, QtBoxMapsButtonsIconsAndResults)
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
        {"OkCritical", common::MB_OK, common::MB_ICONCRITICAL, QMessageBox::Ok, QMessageBox::Critical, common::IDOK},
        {"CancelQuestion", common::MB_OKCANCEL, common::MB_ICONQUESTION, QMessageBox::Cancel, QMessageBox::Question,
         common::IDCANCEL},
        {"YesExclamation", common::MB_YESNO, common::MB_ICONEXCLAMATION, QMessageBox::Yes, QMessageBox::Warning,
         common::IDYES},
        {"NoInformation", common::MB_YESNO, common::MB_ICONINFORMATION, QMessageBox::No, QMessageBox::Information,
         common::IDNO},
        {"CancelOfThree", common::MB_YESNOCANCEL, common::MB_ICONQUESTION, QMessageBox::Cancel,
         QMessageBox::Question, common::IDCANCEL},
        {"NoOfThree", common::MB_YESNOCANCEL, common::MB_ICONQUESTION, QMessageBox::No, QMessageBox::Question,
         common::IDNO},
        {"YesOfADeletion", common::MB_YESNO | common::MB_DEFBUTTON2, common::MB_ICONQUESTION, QMessageBox::Yes,
         QMessageBox::Question, common::IDYES},
    };
    common::QtMessageBoxBackend qt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QString seenText;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = openBox();
            if (!box)
                return;
            seenIcon = box->icon();
            seenText = box->text();
            // The default is the answer that loses nothing: Yes (save) of the three, No of a deletion.
            if (c.buttons == common::MB_YESNOCANCEL)
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
            if (c.buttons & common::MB_DEFBUTTON2)
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
            box->button(c.press)->click();
        });
        // Should the press miss the box, this closes it so the test fails instead of waiting.
        QTimer::singleShot(5000, [] {
            if (QMessageBox* box = openBox())
                box->done(-1);
        });

        int result = qt.show(common::MessageRequest{"Caf\xe9", c.buttons & ~common::MB_DEFBUTTON2, c.icon, "Title",
                                                    (c.buttons & common::MB_DEFBUTTON2) != 0});

        EXPECT_EQ(result, c.wantResult);
        EXPECT_EQ(seenIcon, c.wantIcon);
        EXPECT_EQ(seenText, QString::fromUtf8("Caf\xc3\xa9"));
    }
}

TEST_F(MessageBox, RunTimeErrorShowsNumberAndDescription)
{
    common::ShowRunTimeError(75, "Path/File access error");

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_NE(messages()[0].prompt.find(" #75\nPath/File access error"), std::string::npos);
}

} // namespace
