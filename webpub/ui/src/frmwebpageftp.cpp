/*
 * Shows an upload while it runs, with packets travelling along a line, a progress bar and two
 * buttons. One timer drives it: each tick moves the animation on and looks at Finished, and once
 * that is true the tick brings the dialog to its end state. An abort takes another way there:
 * abortClick() asks, sets Abort and calls the callback, and endAborted() closes the matter. The
 * enabled state of OK is what closeEvent() goes by, so both ways must switch it on.
 */
#include "webpub/frmwebpageftp.h"

#include "common/formplacement.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace webpub {

namespace {

constexpr int kTickMs = 25;
// The standard colours 0 to 15 of the form host's palette.
const QColor kStandardColours[16] = {
    QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
    QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
    QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
    QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255),
};
// The places of the pictures in the animation's strip (pixels of the design).
const QRect kWorkstation(8, 20, 48, 40), kRouter1(150, 28, 36, 24), kRouter2(280, 28, 36, 24),
    kServer(410, 12, 40, 56);
// The server picture's colour spot (its design twips over 15).
const QRect kColourSpot(kServer.left() + 320 / 15, kServer.top() + 380 / 15, (400 - 320) / 15, (420 - 380) / 15);

QPoint along(int step)
{
    // right() is 8 + 48 - 1 = 55 and left() is 410, so step 0 gives x 55 and the 355 pixels
    // between are shared out over kSteps. The product comes first because step / kSteps alone
    // would be 0 for each step below kSteps.
    const int fromX = kWorkstation.right(), toX = kServer.left();
    return {fromX + (toX - fromX) * step / TransferAnimation::kSteps, 40};
}

} // namespace

TransferAnimation::TransferAnimation(uint32_t seed, QWidget* parent)
    : QWidget(parent), m_random(seed), m_packets(kMaxPackets)
{
    // Without tracking, move events arrive only while a mouse button is held down.
    setMouseTracking(true);
    setFixedSize(460, 80);
}

// The slots are a fixed pool: a step of 0 or more is a packet under way, a negative step marks a
// free slot.
int TransferAnimation::packetsTravelling() const
{
    int n = 0;
    for (const Packet& p : m_packets)
        n += p.step >= 0 ? 1 : 0;
    return n;
}

void TransferAnimation::advance()
{
    if (m_stopped)
        return;
    // The server's light lasts for one advance, the one in which a packet arrives.
    m_flash = false;
    for (Packet& p : m_packets) {
        if (p.step < 0)
            continue;
        if (++p.step >= kSteps) {
            p.step = -1;
            m_flash = true;
        }
    }
    // The wait counts calls of advance(): 12 to 20 ticks of 25 ms make 300 to 500 ms between
    // departures. With no slot free no packet leaves, but a new wait is drawn all the same.
    if (--m_wait <= 0) {
        for (Packet& p : m_packets)
            if (p.step < 0) {
                p = {0, m_colour};
                break;
            }
        m_wait = std::uniform_int_distribution<int>(12, 20)(m_random);
    }
    update();
}

// Frees all slots and makes later calls of advance() return at once.
void TransferAnimation::stop()
{
    m_stopped = true;
    for (Packet& p : m_packets)
        p.step = -1;
    update();
}

void TransferAnimation::touch(QPoint at)
{
    // The integer divisions put the spot at x 431 to 435 and y 37 to 38. The colour drawn applies
    // to packets that leave from now on, while those under way keep theirs. The range 1 to 14
    // leaves out black (0) and white (15).
    if (kColourSpot.contains(at))
        m_colour = std::uniform_int_distribution<int>(1, 14)(m_random);
}

void TransferAnimation::mouseMoveEvent(QMouseEvent* event)
{
    touch(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TransferAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // Drawn first, so that the pictures cover it. Its height of 40 is the one along() returns,
    // which keeps the packets on the line.
    p.drawLine(kWorkstation.right(), 40, kServer.left(), 40);
    // The workstation: a screen on a stand.
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(kWorkstation.adjusted(0, 0, 0, -10));
    p.drawRect(kWorkstation.center().x() - 10, kWorkstation.bottom() - 8, 20, 8);
    for (const QRect& r : {kRouter1, kRouter2}) {
        p.setBrush(QColor(70, 110, 170));
        p.drawRoundedRect(r, 6, 6);
    }
    // The server: a tower that lights up when a packet arrives.
    p.setBrush(m_flash ? QColor(120, 220, 120) : QColor(170, 170, 180));
    p.drawRect(kServer);
    p.setBrush(QColor(60, 60, 60));
    for (int i = 0; i < 3; ++i)
        p.drawRect(kServer.left() + 6, kServer.top() + 8 + i * 10, kServer.width() - 12, 5);
    p.setPen(Qt::NoPen);
    for (const Packet& packet : m_packets) {
        if (packet.step < 0)
            continue;
        // The mask keeps the index within the 16 colours.
        p.setBrush(kStandardColours[packet.colour & 15]);
        const QPoint at = along(packet.step);
        p.drawRect(at.x() - 5, at.y() - 4, 10, 8);
    }
}

frmWebPageFTP::frmWebPageFTP(const std::string& catalogueName, const std::string& host, const std::string& folder,
                             QWidget* owner, std::function<void()> abortNow)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_owner(owner),
      m_abortNow(std::move(abortNow))
{
    setObjectName("frmWebPageFTP");
    setWindowTitle("File Transfer Dialog");
    setModal(false);
    m_animation = new TransferAnimation(static_cast<uint32_t>(std::random_device{}()), this);
    m_transfer = new QLabel(this);
    m_transfer->setObjectName("lblTransfer");
    m_transfer->setWordWrap(true);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName("fra3Progress");
    m_bar = new QProgressBar(m_frame);
    m_bar->setObjectName("pbgtProgress");
    m_bar->setTextVisible(true);
    m_status = new QLabel(m_frame);
    m_status->setObjectName("lblcStatus");
    auto* inner = new QVBoxLayout(m_frame);
    inner->addWidget(m_bar);
    inner->addWidget(m_status);
    m_ok = new QPushButton(common::PhraseText(1), this);
    m_ok->setObjectName("cmdOK");
    m_abort = new QPushButton(common::PhraseText(6710), this);
    m_abort->setObjectName("cmdAbort");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_abort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_animation);
    layout->addWidget(m_transfer);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);

    Finished = false;
    Abort = false;
    std::string shownHost = host;
    // The title leaves out the last character of the host. pop_back() on an empty string is
    // undefined, hence the test.
    if (!shownHost.empty())
        shownHost.pop_back();
    m_frame->setTitle(common::QtText(common::GetPhrase(6706) + " " + catalogueName + " " + common::GetPhrase(6707) +
                                     " " + common::GetPhrase(6708) + " " + shownHost + " " + folder));
    m_ok->setEnabled(false);
    m_abort->setEnabled(true);
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer->start();
    connect(m_abort, &QPushButton::clicked, this, [this] { abortClick(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { close(); });
    common::CentreOnScreen(this);
}

frmWebPageFTP::~frmWebPageFTP() = default;

void frmWebPageFTP::setProgressText(const std::string& text)
{
    m_bar->setFormat(common::QtText(text));
}

void frmWebPageFTP::abortClick()
{
    // An answer other than Yes leaves the upload and the buttons as they are.
    if (common::BeepMsgBox(common::GetPhrase(6704), common::MB_YESNO, common::MB_ICONQUESTION,
                           common::programTitle()) != common::IDYES)
        return;
    Abort = true;
    m_abort->setEnabled(false);
    setProgressText(common::GetPhrase(6705));
    // The wait cursor stays up after this method returns, until endAborted() takes it away.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Calling an empty std::function would throw, and the dialog may be made without a callback.
    if (m_abortNow)
        m_abortNow();
}

void frmWebPageFTP::endAborted()
{
    // overrideCursor() is null when no such cursor is up, as when the end comes without
    // abortClick() having run.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setProgressText(common::GetPhrase(6923));
    m_timer->stop();
    m_animation->stop();
    m_ok->setEnabled(true);
    m_abort->setEnabled(false);
}

void frmWebPageFTP::tick()
{
    m_animation->advance();
    if (!Finished)
        return;
    // Finished stays true, so stopping the timer is what keeps this end state from being set again
    // on each tick.
    m_timer->stop();
    m_animation->stop();
    m_ok->setEnabled(true);
    m_abort->setEnabled(false);
    setProgressText(common::GetPhrase(6709));
    m_bar->setStyleSheet("QProgressBar::chunk { background: #00FF00; }");
    common::MessageBeep();
    common::MessageBeep();
}

void frmWebPageFTP::closeEvent(QCloseEvent* event)
{
    // Only OK closes the dialog, once the upload has ended.
    if (!m_ok->isEnabled() && isVisible()) {
        // A dialog that is not visible passes the test above, so it can be closed while OK is
        // still off.
        event->ignore();
        return;
    }
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->setFocus();
    }
    QDialog::closeEvent(event);
}

void frmWebPageFTP::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Escape with reject(), which hides the dialog without asking closeEvent(), so
    // the key must stop here.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace webpub
