#pragma once
// A run without a display (the offscreen or minimal platform), as a batch file
// and a script start it: nobody can answer a window there, so every message goes
// to the error stream with the answer that changes least (OK, No, Cancel) and a
// modal window is passed over unopened. Once the start-up (and the batch file's
// calculation) is done, the program reports each loaded vehicle and ends.

#include <iosfwd>
#include <memory>
#include <string>

namespace platform {
class MessageBoxBackend;
}

namespace planner {

class ZQMDI;
class ConsoleMessageBox;

// Holds back Qt's own debug, information and warning notices from its creation
// on, so that a run without a display has only its own lines on the error
// stream; Qt's critical and fatal messages pass at once. Made before the
// application, since Qt's platform set-up has notices of its own. release()
// (a run with a display) lets the held notices out and ends the filter; else
// they are dropped.
class QtNoticeFilter {
public:
    QtNoticeFilter();
    ~QtNoticeFilter();
    QtNoticeFilter(const QtNoticeFilter&) = delete;
    QtNoticeFilter& operator=(const QtNoticeFilter&) = delete;
    void release();
};

// True when the platform shows no window to anyone.
bool RunsHeadless();

// Installs the console messages for its lifetime. Each message is one line
// "loadplanner: title: prompt" (UTF-8) on the error stream; one with a critical
// or warning icon counts as a failure of the run.
class HeadlessRun {
public:
    HeadlessRun(std::ostream& out, std::ostream& err);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // After the start: one line per loaded vehicle on the output, the result
    // files copied into the user's private folder, and the frame closed. 0 when
    // at least one vehicle was loaded and no failure was reported, else 1.
    int finish(ZQMDI* frame);

    // The program ended before its work was done (a second start while another
    // runs, a fatal set-up fault): never 0, and the reason on the error stream
    // unless a message has given it already.
    int ended(const std::string& why, int exitCode);

private:
    // Copies the loaded vehicles' result files into the private folder, each
    // through the atomic save; prints "Result files:" for those written.
    void keepResults(int loaded);

    std::ostream& m_out;
    std::ostream& m_err;
    std::shared_ptr<ConsoleMessageBox> m_box;
    std::shared_ptr<platform::MessageBoxBackend> m_previous;
};

// "Vehicle 1 (Box40.LSC): 240 items, 5400.0 kg, 71.3 % of the volume, load
// 11980 x 2340 x 2100 mm" for loaded vehicle v of the current load, in the
// analysis' units; empty when the load has no such vehicle.
std::string LoadedVehicleSummary(int v);

} // namespace planner
