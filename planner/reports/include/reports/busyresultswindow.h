#pragma once
// The results window stays disabled, with the progress form showing a phrase,
// while an export makes its pictures, whatever happens on the way.

namespace reports {

class BusyResultsWindow {
public:
    explicit BusyResultsWindow(int phrase);
    ~BusyResultsWindow();
    BusyResultsWindow(const BusyResultsWindow&) = delete;
    BusyResultsWindow& operator=(const BusyResultsWindow&) = delete;
};

} // namespace reports
