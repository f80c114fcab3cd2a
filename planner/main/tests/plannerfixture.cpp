/*
 * Gives each test a fresh planner with its own folder tree, and takes it down afterwards. SetUp
 * creates the scratch folder, resets the globals, points the path table into the folder, installs
 * the scripted message box and only then opens a new input; TearDown closes that input first.
 * RealCalculationTest adds the loading component and a runner for modal dialogs around the same
 * steps. The product helpers write to the global records that the planner code reads.
 */
#include "plannerfixture.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "calc/calcglobals.h"

#include "common/globalsreset.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "common/nqdialogs.h"

#include <loadcalc/cloader.h>
#include <loadcalc/loaderids.h>
#include <platform/component.h>

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

#include <QDialog>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

} // namespace

void RealCalculationTest::SetUp()
{
    PlannerTest::SetUp();
    platform::component::registerClass(loadcalc::CLSID_CLoader, &loadcalc::createLoaderObject);
    common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
}

void RealCalculationTest::TearDown()
{
    common::setModalRunner(nullptr);
    // The registration is shared by the whole process, so a factory that yields no object takes
    // the place of the real one for later tests.
    platform::component::registerClass(loadcalc::CLSID_CLoader, [] { return std::unique_ptr<platform::ComObject>(); });
    PlannerTest::TearDown();
}

fs::path sourceDir()
{
    const char* value = std::getenv("CV_SOURCE_DIR");
    // Unset and empty both fall back to the current directory, which then has to be the top of the
    // source tree.
    return fs::path(value && *value ? value : ".");
}

void PlannerTest::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's names hold '/', which no folder name may.
    std::string name = std::string("cv-planner-") + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The name holds both suite and test, so different tests ask for different folders.
    m_scratch = std::make_unique<testsupport::ScratchFolder>(name);
    m_root = m_scratch->path();
    fs::create_directories(m_root / "tmp");
    fs::create_directories(m_root / "private");
    // Tests work on a copy, so changes to the settings file do not reach the source tree. The copy
    // throws if the source is missing or a file already exists at the target, so the scratch
    // folder has to start empty.
    fs::copy(sourceDir() / "data/site/system", m_root / "system", fs::copy_options::recursive);
    // The resets come before the assignments below, so they cannot undo them.
    common::resetGlobalsForTests();
    planner::resetInputGlobals();
    calc::resetCalcGlobals();
    auto& paths = common::pathTable();
    // path::string() gives no trailing slash here, so it is added to each folder entry.
    paths.TempFolder = (m_root / "tmp").string() + "/";
    paths.SystemFolder = (m_root / "system").string() + "/";
    paths.PrivateFolder = (m_root / "private").string() + "/";
    paths.PalletLoadsFolder = (m_root / "private").string() + "/";
    paths.UserSettingsPath = (m_root / "system/nzqabc.ini").string();
    paths.UserId = "abc";
    paths.StartMode = planner::kInputDataLoadType;
    // Fixed symbols keep number and date texts the same whatever the machine's region.
    common::regionalSymbols().DecimalSign = ".";
    common::regionalSymbols().ShortDateFormat = "MM/dd/yyyy";
    m_box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(m_box);
    platform::dict::SetLangFile(testsupport::shippedDictionary().c_str());
    planner::NewInputData();
}

void PlannerTest::TearDown()
{
    // Closing comes first, while the message box and the folder are still there.
    planner::CloseInputData();
    common::setMessageBoxBackend(nullptr);
    m_scratch.reset();
}

void PlannerTest::answerWith(std::vector<int> answers)
{
    // A new box also starts a new record, so messages() no longer returns what was shown before
    // this call.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_box);
}

GkHandle PlannerTest::outer(const std::string& key) const
{
    return common::FindOuterByKey(key);
}

void PlannerTest::setProduct(int i, int16_t productType, float length, float width, float height, float weight)
{
    // Side effect: product i, counted from 0, stays the current product. The arrays must already
    // have room for it, so setProductCount goes first.
    planner::CurrentProductIndex() = static_cast<int16_t>(i);
    planner::shapeRecord(i).ProductType = productType;
    planner::SetInputSize(planner::productRecord(i), {length, width, height, weight});
}

void PlannerTest::setProductCount(int count)
{
    planner::ProductCount() = static_cast<int16_t>(count);
    planner::ResizeProductArrays(count);
}
