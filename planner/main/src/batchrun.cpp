/*
 * Lets the planner run with no display: messages become lines on an error stream, and the loaded
 * vehicles are reported and their result files kept. A HeadlessRun swaps in the console message
 * box and a modal runner for its lifetime. After the calculation, finish() prints the summaries,
 * copies the files and ends the session; ended() reports a run that stopped before calculating.
 * The box's failure flag links these steps: it keeps a cause from being explained twice and makes
 * finish() return 1. QtNoticeFilter separately holds back Qt's notices until they are released or
 * dropped.
 */
#include "planner/batchrun.h"

#include "planner/calculation.h"
#include "planner/zqmdi.h"

#include "calc/resultfiles.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/tempfiles.h"
#include "common/viewersettings.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/wildcard.h"

#include <QDialog>
#include <QGuiApplication>
#include <QtGlobal>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <vector>

namespace planner {

namespace fs = std::filesystem;

namespace {

// Qt's notices held while the filter holds them, their type and text; a run that
// drops them holds no more than the first few hundred.
constexpr std::size_t kHeldNoticesAtMost = 256;
struct HeldNotice {
    QtMsgType type;
    QString text;
};
std::vector<HeldNotice>& heldNotices()
{
    static std::vector<HeldNotice> notices;
    return notices;
}

// Qt's own notices (no runtime folder, what the offscreen platform cannot do)
// are not a run's messages; critical and fatal ones always pass.
void holdQtNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        return;
    }
    // Once the list is full, later notices are dropped, so the earliest ones are kept.
    if (heldNotices().size() < kHeldNoticesAtMost)
        heldNotices().push_back({type, text});
}

// Fixed-point text with the given number of decimals: 12.34 with 1 gives "12.3". A text beyond 63
// characters is cut to fit the buffer.
std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Results an earlier run left in folder beyond the loaded vehicles belong to
// another order; they go once the new ones stand beside them.
void removeEarlierResults(const std::string& folder, int loaded)
{
    for (const std::string& name : platform::wildcard::list(folder, "CargoVan.C???")) {
        int number = 0;
        const auto digits = std::string_view(name).substr(name.size() - 3);
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // All three last characters must form the number. With 2 vehicles loaded, "CargoVan.C003"
        // is removed, while "CargoVan.C002" and "CargoVan.C01a" stay.
        if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || number <= loaded)
            continue;
        // A file that cannot be removed is left without a message; the run does not fail for it.
        std::error_code error;
        fs::remove(folder + name, error);
    }
}

} // namespace

// Stands in for the message windows when nobody can answer. The failure flag, once set, stays set
// for the life of the box.
class ConsoleMessageBox : public common::MessageBoxBackend {
public:
    explicit ConsoleMessageBox(std::ostream& err) : m_err(err) {}
    void beep(int) override {}
    int show(const common::MessageRequest& request) override
    {
        std::string prompt = platform::text::cp1252ToUtf8(request.prompt);
        // Line breaks become blanks so that each message takes one line of the error stream.
        for (char& c : prompt)
            if (c == '\r' || c == '\n')
                c = ' ';
        m_err << "loadplanner: " << platform::text::cp1252ToUtf8(request.title) << ": "
              << platform::text::trim(prompt) << "\n";
        m_err.flush();
        // Only critical and exclamation messages count as failures; questions and information
        // leave the exit code alone.
        if (request.icon == common::MB_ICONCRITICAL || request.icon == common::MB_ICONEXCLAMATION)
            m_failed = true;
        // A question gets the declining answer, No or Cancel; a box with any other buttons is
        // acknowledged with OK.
        switch (request.buttons) {
        case common::MB_YESNO: return common::IDNO;
        case common::MB_OKCANCEL: return common::IDCANCEL;
        default: return common::IDOK;
        }
    }
    bool failed() const { return m_failed; }
    void markFailed() { m_failed = true; }

private:
    std::ostream& m_err;
    bool m_failed = false;
};

QtNoticeFilter::QtNoticeFilter()
{
    heldNotices().clear();
    qInstallMessageHandler(holdQtNotices);
}

// Notices not released by now are discarded, and Qt's default handler is in force again.
QtNoticeFilter::~QtNoticeFilter()
{
    qInstallMessageHandler(nullptr);
    heldNotices().clear();
}

void QtNoticeFilter::release()
{
    // The filter must go first: qt_message_output calls the installed handler, which would append
    // to the very list being walked.
    qInstallMessageHandler(nullptr);
    for (const HeldNotice& notice : heldNotices())
        qt_message_output(notice.type, QMessageLogContext(), notice.text);
    heldNotices().clear();
}

bool RunsHeadless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

HeadlessRun::HeadlessRun(std::ostream& out, std::ostream& err)
    : m_out(out), m_err(err), m_box(std::make_shared<ConsoleMessageBox>(err))
{
    // The earlier backend is kept so that the destructor can put it back.
    m_previous = common::setMessageBoxBackend(m_box);
    // The dialog is only named, not run, and this does not count as a failure. The runner captures
    // this object, so the destructor has to remove it.
    common::setModalRunner([this](QDialog& dialog) {
        m_err << "loadplanner: " << dialog.windowTitle().toStdString() << ": not opened without a display\n";
    });
}

HeadlessRun::~HeadlessRun()
{
    common::setModalRunner(nullptr);
    common::setMessageBoxBackend(m_previous);
}

// One line of text for vehicle v, or an empty text when it has no outer, which finish() takes as
// the end of the vehicles. Any Units value but 1 counts as metric; lengths then show no decimals,
// inches one.
std::string LoadedVehicleSummary(int v)
{
    const GkHandle c = common::FindOuterByKey("nqCargoVane" + std::to_string(v));
    if (c <= 0)
        return {};
    const bool metric = common::pathTable().Units != 1;
    const std::string length = metric ? " mm" : " in", weight = metric ? " kg" : " lb";
    const int lengthDecimals = metric ? 0 : 1;
    const std::string name = platform::text::trim(currentFileNames().VehicleFile);
    return "Vehicle " + std::to_string(v) + (name.empty() ? "" : " (" + name + ")") + ": " +
        std::to_string(common::GetLongProp(c, common::PropVehicleItemCount)) + " items, " +
        fixed(common::GetDoubleProp(c, common::PropVehiclePlacedWeight), 1) + weight + ", " +
        fixed(common::GetDoubleProp(c, common::PropVehicleEfficiency), 1) + " % of the volume, load " +
        fixed(common::GetDoubleProp(c, common::PropVehicleLoadLength), lengthDecimals) + " x " +
        fixed(common::GetDoubleProp(c, common::PropVehicleLoadWidth), lengthDecimals) + " x " +
        fixed(common::GetDoubleProp(c, common::PropVehicleLoadHeight), lengthDecimals) + length;
}

void HeadlessRun::keepResults(int loaded)
{
    // The temporary folder is the run's own; the user keeps the results.
    const auto& paths = common::pathTable();
    std::error_code error;
    // An error here is not reported by itself; it shows when the first copy fails.
    fs::create_directories(paths.PrivateFolder, error);
    int written = 0;
    for (int v = 1; v <= loaded; ++v) {
        const std::string name = calc::ResultFileName(static_cast<int16_t>(v));
        std::string why;
        if (!platform::files::copyAtomic(paths.TempFolder + name, paths.PrivateFolder + name, &why)) {
            m_err << "loadplanner: the result file " << paths.PrivateFolder << name << " was not saved: " << why
                  << "\n";
            // Copying stops at the first failure and the run counts as failed. If the second of
            // three fails, the first stays and is still named below.
            m_box->markFailed();
            break;
        }
        ++written;
    }
    if (written == loaded)
        removeEarlierResults(paths.PrivateFolder, loaded);
    if (written == 0)
        return;
    m_out << "Result files: " << paths.PrivateFolder << calc::ResultFileName(1);
    if (written > 1)
        m_out << " to " << calc::ResultFileName(static_cast<int16_t>(written));
    m_out << "\n";
}

// Gives the reason only when the box has not already reported a failure. The exit code is never 0:
// a 0 passed in becomes 1.
int HeadlessRun::ended(const std::string& why, int exitCode)
{
    if (!m_box->failed())
        m_err << "loadplanner: " << why << "; nothing was calculated\n";
    m_err.flush();
    return exitCode != 0 ? exitCode : 1;
}

int HeadlessRun::finish(ZQMDI* frame)
{
    int loaded = 0;
    for (int v = 1; v <= common::viewerSettings().VehicleCount; ++v) {
        const std::string line = LoadedVehicleSummary(v);
        if (line.empty())
            break;
        m_out << line << "\n";
        ++loaded;
    }
    // The copies must be made before the session ends, since that may delete the temporary files
    // they come from.
    if (loaded > 0)
        keepResults(loaded);
    else if (!m_box->failed()) // a failure already said why nothing was loaded
        m_err << "loadplanner: no vehicle was loaded\n";
    m_out.flush();
    // The run ends its session as the window's end does: out of the register of
    // who works, its temporary files gone when the settings say so.
    common::EndSession();
    if (frame)
        frame->close();
    // Success needs at least one loaded vehicle and no failure, so a warning shown during the run
    // or a result file not saved also gives 1.
    return loaded > 0 && !m_box->failed() ? 0 : 1;
}

} // namespace planner
