/*
 * Exchanges the shared load records with the external load editor through a numbered file in the
 * temporary folder, and brings calculated weights back into them. WriteCalcFile saves the records
 * with one colour per product, StartLoadEditor runs the editor on that file and blocks until it
 * ends, and ReadCalcFile loads the result. CalcAxleWeights instead lets a statics view import a
 * file and copies its axle loads, section loads and centre of gravity into the same records, in
 * metric and imperial units.
 */
#include "common/calcfile.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <loadrecords/editorfile.h>
#include <loadrecords/recordfile.h>
#include <platform/files.h>
#include <platform/process.h>
#include <statics/loadview.h>

#include <QCoreApplication>

#include <cstdio>

namespace common {
namespace {

using loadrecords::loadRecords;

constexpr uint32_t kPalletLoadColour = 15793887;
// Colours are packed with red in the lowest byte: 245 + 222 * 256 + 179 * 65536 = 11788021.
constexpr uint32_t kImportLoadColour = 11788021; // RGB 245, 222, 179
constexpr uint32_t kWhiteColour = 16777215;
constexpr int kFileNotFound = 53;
constexpr float kPoundsPerKilogram = 2.2046f;
constexpr float kMillimetresPerInch = 25.4f;

void letEventsRun()
{
    QCoreApplication::processEvents();
}

} // namespace

// Product numbers count from 1. An input box object decides first: types 201 to 204 and 400 have
// fixed colours. Other types, and products without a box, take the colour of their shape, or 0 if
// there is no shape with that number.
uint32_t GetProductColour(int16_t product)
{
    const GkHandle outer = FindOuterByKey("nqInputBox" + std::to_string(product));
    if (outer != 0) {
        const int16_t type = GetWordProp(outer, PropProductType);
        if (type > 200 && type <= 204)
            return kPalletLoadColour;
        if (type == 400) {
            const GkHandle build = FindOuterByKey("nqBuild" + std::to_string(product));
            return GetWordProp(build, PropLoadType) == 12 ? kWhiteColour : kImportLoadColour;
        }
    }
    const auto& shapes = loadRecords().shapes;
    if (product < 1 || static_cast<std::size_t>(product) > shapes.size())
        return 0;
    return static_cast<uint32_t>(shapes[static_cast<std::size_t>(product - 1)].Colour);
}

bool WriteCalcFile(const std::string& path)
{
    std::vector<uint32_t> colours;
    // The colours are collected in product order, so product i has its colour at index i - 1.
    for (int16_t i = 1; i <= loadRecords().input.productCount(); ++i)
        colours.push_back(GetProductColour(i));
    const std::vector<uint8_t> bytes = loadrecords::WriteEditorFile(loadRecords(), colours);
    return platform::files::writeAtomic(path, bytes);
}

bool ReadCalcFile(const std::string& path)
{
    const auto bytes = platform::files::readAll(path);
    // An unreadable file returns false without a log entry; a file that was read but refused is
    // logged with its reason.
    if (!bytes)
        return false;
    std::string why;
    if (loadrecords::ReadEditorFile(*bytes, loadRecords(), &why) == loadrecords::ReadResult::Refused) {
        GkLogError(("calculation file " + path + " refused: " + why).c_str());
        return false;
    }
    return true;
}

// The number has at least two digits: container 3 gives edtruck.c03 and 120 gives edtruck.c120.
// The name is joined directly to TempFolder, which must therefore end with a separator.
std::string CalcFilePath(int16_t container)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d", container);
    return pathTable().TempFolder + "edtruck.c" + number;
}

EditorCommand LoadEditorCommand(int16_t container)
{
    // Both paths travel as one argument, with a double quote between them as the separator.
    return {pathTable().ExeFolder + "loadedit32", {CalcFilePath(container) + '"' + appFolder() + "zqsetup.ini"}};
}

bool StartLoadEditor(int16_t container)
{
    const EditorCommand command = LoadEditorCommand(container);
    platform::ChildProcess editor;
    if (!editor.start(command.program, command.arguments)) {
        const std::string why = command.program + ": " + editor.error();
        GkLogError(("the load editor could not be started: " + why).c_str());
        ShowRunTimeError(kFileNotFound, why);
        return false;
    }
    // The caller may read the file back only after this wait. True means that the editor was
    // started and has ended; its exit status is not looked at.
    editor.waitForExit();
    return true;
}

void CalcAxleWeights(const std::string& path)
{
    statics::LoadView view;
    view.importFile(path);
    // Pending events are handled between the steps, so handlers can run while some of the records
    // hold new values and others still the old ones.
    letEventsRun();
    auto& r = loadRecords();
    const auto axles = view.axleWeights();
    for (int i = 0; i < 4; ++i) {
        const float kg = static_cast<float>(axles[static_cast<std::size_t>(i)]);
        // Axle loads fill values 5 to 8 in kilograms and 22 to 25 in pounds, so 1000 kg is also
        // stored as 2204.6.
        r.axles.setValue(5 + i, kg);
        r.axles.setValue(22 + i, kg * kPoundsPerKilogram);
    }
    letEventsRun();
    const auto sections = view.sectionWeights();
    for (int i = 0; i < 3; ++i) {
        const float kg = static_cast<float>(sections[static_cast<std::size_t>(i)]);
        // Section loads go to values 3 to 5 in kilograms and 8 to 10 in pounds.
        r.sections.setValue(3 + i, kg);
        r.sections.setValue(8 + i, kg * kPoundsPerKilogram);
    }
    letEventsRun();
    const auto cg = view.centreOfGravity();
    for (std::size_t i = 0; i < 3; ++i) {
        const float mm = static_cast<float>(cg[i]);
        // The three coordinates are floats of four bytes in a row, hence the step of 4. A value of
        // 254 mm is stored as 10 inches in the second group.
        r.summary.setSingle(loadrecords::LoadSummary::kCgMm + 4 * i, mm);
        r.summary.setSingle(loadrecords::LoadSummary::kCgInch + 4 * i, mm / kMillimetresPerInch);
    }
    letEventsRun();
}

void StampCalcDates()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    StampCalcDates(local);
}

// The time comes from the caller, so the stamped dates do not depend on the clock.
void StampCalcDates(const std::tm& when)
{
    loadrecords::StampDates(loadRecords(), when, true);
}

} // namespace common
