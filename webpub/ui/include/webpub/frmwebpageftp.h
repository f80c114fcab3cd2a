#pragma once
// The transfer dialog of an FTP upload: what is sent where, the progress, and
// a small animation of packets travelling from the workstation through two
// routers to the server every 25 ms while the upload runs (the upload yields
// to the message loop between its commands). Abort asks first and then stops
// the upload at its next check; OK closes the dialog once it has ended.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace webpub {

class TransferAnimation;

class frmWebPageFTP : public QDialog {
public:
    // The owner is enabled again when OK closes the dialog; abortNow stops the
    // command under way.
    frmWebPageFTP(const std::string& catalogueName, const std::string& host, const std::string& folder,
                  QWidget* owner = nullptr, std::function<void()> abortNow = {});
    ~frmWebPageFTP() override;

    bool Finished = false;
    bool Abort = false;

    QGroupBox* fra3Progress() const { return m_frame; }
    QProgressBar* progress() const { return m_bar; }
    QLabel* lblcStatus() const { return m_status; }
    QLabel* lblTransfer() const { return m_transfer; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdAbort() const { return m_abort; }
    QTimer* TimFTP() const { return m_timer; }
    const TransferAnimation& animation() const { return *m_animation; }

    void setProgressText(const std::string& text);
    void abortClick();
    // The aborted end: the timer off, OK on, Abort off.
    void endAborted();
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_owner;
    std::function<void()> m_abortNow;
    QGroupBox* m_frame;
    QProgressBar* m_bar;
    QLabel* m_status;
    QLabel* m_transfer;
    QPushButton* m_ok;
    QPushButton* m_abort;
    QTimer* m_timer;
    TransferAnimation* m_animation;
};

// The packets' way and timing: a waiting packet starts after 17 ticks, then
// every 12 to 20 ticks (chosen at random each time); at most seven travel at
// once, one step a tick; the server shows its second picture for the tick a
// packet arrives. New packets take the chosen standard colour (14, yellow,
// until the colour spot of the server picture is touched).
class TransferAnimation : public QWidget {
public:
    TransferAnimation(uint32_t seed, QWidget* parent);

    void advance();
    void stop(); // the packets hidden
    // A mouse movement over the server's colour spot picks a colour 1 to 14.
    void touch(QPoint at);

    int packetsTravelling() const;
    bool serverFlashing() const { return m_flash; }
    int colour() const { return m_colour; }
    int ticksToNextStart() const { return m_wait; }
    static constexpr int kMaxPackets = 7;
    static constexpr int kSteps = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Packet {
        int step = -1; // -1 waiting
        int colour = 14;
    };
    std::mt19937 m_random;
    std::vector<Packet> m_packets;
    int m_wait = 17;
    int m_colour = 14;
    bool m_flash = false;
    bool m_stopped = false;
};

} // namespace webpub
