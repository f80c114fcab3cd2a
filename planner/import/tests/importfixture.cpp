/*
 * Gives each import test a reset import state and a scripted answer to the load choice dialog.
 * SetUp clears what an earlier test left behind and makes the folder that useFile and useBytes
 * write into; both then point the shared import source at the file written. The modal runner fills
 * the fixture's counter, flags and pointer shape when the dialog opens, so a test reads them after
 * the import call.
 */
#include "importfixture.h"

#include "palletimport/filechoice.h"
#include "palletimport/legacysolution.h"

#include "planner/optiondialogs.h"
#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/nqdialogs.h"

#include "platform/screenshot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QRadioButton>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void ImportTest::SetUp()
{
    PlannerTest::SetUp();
    planner::resetImportSource();
    palletimport::resetSourceFolder();
    palletimport::resetLegacyState();
    fs::create_directories(root() / "Loads");
    answerLoadChoice(1);
}

void ImportTest::TearDown()
{
    productdb::CloseImportFile();
    // The runner holds this fixture's address, so it has to be taken out before the fixture is
    // destroyed.
    common::setModalRunner(nullptr);
    PlannerTest::TearDown();
}

std::string ImportTest::useFile(const importkit::PalletFile& file, const std::string& name)
{
    const std::string path = (root() / "Loads" / name).string();
    EXPECT_EQ(file.save(path), 0);
    planner::ImportSource().Path = path;
    planner::ImportSource().Name = name;
    return path;
}

std::string ImportTest::useBytes(const std::string& bytes, const std::string& name)
{
    const std::string path = (root() / "Loads" / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    planner::ImportSource().Path = path;
    planner::ImportSource().Name = name;
    return path;
}

std::string ImportTest::lastPrompt() const
{
    return messages().empty() ? std::string() : messages().back().prompt;
}

void ImportTest::answerLoadChoice(std::optional<int> option)
{
    common::setModalRunner([this, option](QDialog& dialog) {
        // The cast to a reference throws std::bad_cast when another dialog opens, which fails the
        // test instead of answering the wrong question.
        auto& choose = dynamic_cast<planner::frmChooseLoad&>(dialog);
        choose.show();
        ++choicesShown;
        const QCursor* pointer = QGuiApplication::overrideCursor();
        choicePointer = pointer ? pointer->shape() : Qt::BitmapCursor;
        secondEnabled = choose.options[1]->isEnabled();
        thirdEnabled = choose.options[2]->isEnabled();
        platform::ui::saveScreenshot(choose, "import-load-choice");
        if (!option) {
            choose.cancel();
            return;
        }
        // Options count from 1 and the array from 0: answer 1 checks options[0].
        choose.options[*option - 1]->setChecked(true);
        choose.ok();
    });
}
