/*
 * Runs BeepMsgBox and ShowRunTimeError against backends that record each box instead of waiting
 * for a user. The first test installs its own script of answers, while the second reads the
 * fixture's messages().
 */
#include "common/messagebox.h"

#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

using MessageBox = SiteTest;

TEST_F(MessageBox, ScriptedAnswersComeBackInOrderAndEveryBoxBeeps)
{
    auto box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDNO, common::IDCANCEL});
    common::setMessageBoxBackend(box);

    EXPECT_EQ(common::BeepMsgBox("Sure?", common::MB_YESNO, common::MB_ICONQUESTION, "T"), common::IDNO);
    EXPECT_EQ(common::BeepMsgBox("Go?", common::MB_OKCANCEL, common::MB_ICONEXCLAMATION, "T"), common::IDCANCEL);
    // The two scripted answers are used up by now, so the box falls back to one that suits its
    // buttons: OK for MB_OK, then Yes for MB_YESNO.
    EXPECT_EQ(common::BeepMsgBox("Done", common::MB_OK, common::MB_ICONINFORMATION, "T"), common::IDOK);
    EXPECT_EQ(common::BeepMsgBox("Again?", common::MB_YESNO, common::MB_ICONCRITICAL, "T"), common::IDYES);

    EXPECT_EQ(box->beeps(), 4);
    ASSERT_EQ(box->shown().size(), 4u);
    EXPECT_EQ(box->shown()[1].icon, common::MB_ICONEXCLAMATION);
    EXPECT_EQ(box->shown()[1].buttons, common::MB_OKCANCEL);

    common::BeepMsgBox("Delete?", common::MB_YESNO | common::MB_DEFBUTTON2, common::MB_ICONQUESTION, "T");
    // The default-button bit is split off from the buttons and reported as secondIsDefault.
    EXPECT_EQ(box->shown().back().buttons, common::MB_YESNO);
    EXPECT_TRUE(box->shown().back().secondIsDefault);
}

TEST_F(MessageBox, RunTimeErrorShowsNumberAndDescription)
{
    common::ShowRunTimeError(75, "Path/File access error");

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_NE(messages()[0].prompt.find(" #75\nPath/File access error"), std::string::npos);
}

} // namespace
