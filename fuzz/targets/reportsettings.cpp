// The user's settings file as the report code reads it before every output: in
// both unit systems, both report styles and both sections every member lands in
// its range, and no length the reports divide or scale by is 0.

#include "fuzzinput.h"
#include "scratch.h"

#include "reports/pagesettings.h"
#include "reports/reportenvironment.h"

#include "results/viewerstate.h"

#include "common/pathtable.h"

namespace {

bool isSwitch(int16_t value)
{
    return value == 0 || value == -1;
}

void checkShared(const reports::PageSettings& s)
{
    FUZZ_CHECK(s.PrintLanguage >= 1 && s.PrintLanguage <= 10);
    FUZZ_CHECK(isSwitch(s.ShowHeader) && isSwitch(s.ShowUserText) && isSwitch(s.ShowOverhang));
    FUZZ_CHECK(isSwitch(s.ShowLogo) && isSwitch(s.ShowDescription) && isSwitch(s.ShowAxle));
    FUZZ_CHECK(s.LogoWidth != 0);
    FUZZ_CHECK(s.LogoFile.size() <= 254 && s.ShowDateText.size() <= 254);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    reports::setTodaySource([] { return QDate(2026, 3, 14); });
    reports::setRegionalSource([] { return common::RegionalInput{",", ".", "dd.MM.yyyy"}; });
    common::pathTable().UserSettingsPath =
        fuzz::writeScratchFile("settings.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    for (int16_t units : {0, 1}) {
        common::pathTable().Units = units;
        for (int16_t style : {0, 1}) {
            results::viewerState().ReportStyle = style;
            reports::LoadPageSettings(1);
            const auto& s = reports::pageSettings();
            checkShared(s);
            FUZZ_CHECK(s.PrintQuality >= -99 && s.PrintQuality <= 999);
            reports::LoadPageSettings(2);
            checkShared(s);
            FUZZ_CHECK(s.DecimalPlaces >= 1 && s.DecimalPlaces <= 5);
            FUZZ_CHECK(s.AsciiVersion == 1 || s.AsciiVersion == 2);
            FUZZ_CHECK(s.ExportWidth != 0 && s.ExportHeight != 0 && s.ExportRptWidth != 0);
            FUZZ_CHECK(s.AnnoBackColour == reports::kAnnoYellow);
        }
    }
    return 0;
}
