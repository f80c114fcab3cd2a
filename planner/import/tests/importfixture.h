#pragma once
// The planner's test installation with the import's own state reset, a folder of
// sister-program files written by the test kit, and the load choice answered by
// script.

#include "plannerfixture.h"

#include "palletfilekit.h"

#include <Qt>

#include <optional>
#include <string>

class ImportTest : public PlannerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves the file as Loads/<name> and makes it the import source.
    std::string useFile(const importkit::PalletFile& file, const std::string& name = "PAL1.NLF");
    // Makes bytes the import source.
    std::string useBytes(const std::string& bytes, const std::string& name = "PAL1.NLF");
    // The last message's prompt, or empty when none was shown.
    std::string lastPrompt() const;

    // The load choice's answer: the option to pick (1 to 3), or nothing to cancel.
    // How often the dialog was shown, and which of its options it showed enabled.
    void answerLoadChoice(std::optional<int> option);
    int choicesShown = 0;
    bool secondEnabled = false;
    bool thirdEnabled = false;
    // The pointer shown over the last load choice (Qt::BitmapCursor: no override).
    Qt::CursorShape choicePointer = Qt::BitmapCursor;
};
