#pragma once
// The publisher's progress window: what is being worked on, a bar with its
// percentage and a status line, for the long runs of the main window (the sort,
// the rebuild of the order description, several orders added). The steps follow
// the one progress protocol (webpub::ProgressFor): the window is brought up at
// the first step, at three and six tenths of the run and at the last.

#include <string>

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;

namespace webpub {

class FrmProgress : public QDialog {
public:
    explicit FrmProgress(QWidget* parent = nullptr);

    // Step 1 of the protocol: the bar at 1 %, the window's caption the user's
    // phrase, the status line hidden unless the run reports with it.
    void start(int captionPhrase, bool withStatus = false);
    // Step j of n on the item of that name.
    void step(long j, long n, const std::string& itemName);
    void setStatus(const std::string& text);

    QGroupBox* frameSource() const { return m_frameSource; }
    QGroupBox* fra3Progress() const { return m_frameProgress; }
    QLabel* lblcSource() const { return m_source; }
    QLabel* lblcStatus() const { return m_status; }
    QProgressBar* pbgtProgress() const { return m_bar; }
    int timesBroughtUp() const { return m_broughtUp; }

private:
    QGroupBox* m_frameSource;
    QGroupBox* m_frameProgress;
    QLabel* m_source;
    QLabel* m_status;
    QProgressBar* m_bar;
    int m_broughtUp = 0;
};

} // namespace webpub
