/*
 * Builds and removes the private installation that a CalcTest runs in. SetUp first resets the
 * global records, then creates the folders, points the path table at them, copies the unit
 * templates and opens a kernel file with one load. TearDown releases the kernel file and clears
 * the shared handles to it.
 */
#include "calcfixture.h"

#include "calc/calcglobals.h"

#include <common/globalsreset.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <loadrecords/records.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

void CalcTest::SetUp()
{
    // The resets come before the paths and handles are filled in, so that they cannot undo what is
    // set below.
    common::resetGlobalsForTests();
    loadrecords::loadRecords() = loadrecords::LoadRecords{};
    loadrecords::vehicleFileRecords() = loadrecords::LoadRecords{};
    calc::resetCalcGlobals();
    m_scratch = std::make_unique<testsupport::ScratchFolder>("cv-calc");
    for (const char* name :
         {"trucks", "tmp", "system", "Bags", "Bottles", "rBottles", "gables", "Trays", "Cases", "Ovals"})
        fs::create_directory(m_scratch->path() / name);
    auto& p = common::pathTable();
    p.RavoZererFolder = folder("trucks");
    p.TempFolder = folder("tmp");
    p.SystemFolder = folder("system");
    p.BagShapesFolder = folder("Bags");
    p.BottleShapesFolder = folder("Bottles");
    p.RectBottleShapesFolder = folder("rBottles");
    p.GableShapesFolder = folder("gables");
    p.TrayShapesFolder = folder("Trays");
    p.CaseShapesFolder = folder("Cases");
    p.OvalShapesFolder = folder("Ovals");
    p.UserSettingsPath = settings();
    copyShipped("system/Templscm.ls$", "system/Templscm.ls$");
    copyShipped("system/Templsce.ls$", "system/Templsce.ls$");
    m_file = GkNewFile();
    m_load = GkFileNewLoad(m_file);
    common::inputFileHandles().KernelFile = m_file;
    common::inputFileHandles().CurrentLoad = m_load;
}

void CalcTest::TearDown()
{
    GkDeleteFile(m_file);
    // The global handles would otherwise go on naming the file and load that have just been
    // deleted.
    common::inputFileHandles() = common::InputFileHandles{};
    m_scratch.reset();
}

void CalcTest::copyShipped(const std::string& from, const std::string& to) const
{
    // Without CV_SOURCE_DIR the path is taken from the current directory. The target folder must
    // exist already, since copy_file creates none and throws when it fails.
    const char* source = std::getenv("CV_SOURCE_DIR");
    fs::copy_file(fs::path(source ? source : ".") / "data/site" / from, m_scratch->path() / to,
                  fs::copy_options::overwrite_existing);
}
