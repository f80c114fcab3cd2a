/*
 * Builds a status bar of five sunken panels and keeps three of them current: a timer refreshes the
 * clock, and an event filter on the owner flips the two lock-key panels. The bar is the parent of
 * labels, timer and filter, so they are all destroyed with it.
 */
#include "common/statusbar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace common {
namespace {

// Each press of a lock key the window system reports turns its panel over.
class LockKeys : public QObject {
public:
    LockKeys(QObject* parent, QLabel* caps, QLabel* num) : QObject(parent), m_caps(caps), m_num(num) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_CapsLock)
                m_caps->setEnabled(!m_caps->isEnabled());
            else if (key == Qt::Key_NumLock)
                m_num->setEnabled(!m_num->isEnabled());
        }
        // The event is only observed; passing it to the base class lets it continue to the owner.
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_caps;
    QLabel* m_num;
};

} // namespace

QStatusBar* MakeFivePanelStatusBar(QWidget* owner, const char* name, const std::array<QString, 5>& texts,
                                   std::array<QLabel*, 5>& panels)
{
    auto* bar = new QStatusBar(owner);
    bar->setObjectName(name);
    bar->setSizeGripEnabled(false);
    for (std::size_t p = 0; p < panels.size(); ++p) {
        panels[p] = new QLabel(texts[p], bar);
        panels[p]->setFrameShape(QFrame::Panel);
        panels[p]->setFrameShadow(QFrame::Sunken);
        // Only the first panel stretches, taking up the spare width.
        bar->addWidget(panels[p], p == 0 ? 1 : 0);
    }
    // A greyed label means the key is off; LockKeys toggles from this starting state.
    panels[3]->setEnabled(false);
    panels[4]->setEnabled(false);
    owner->installEventFilter(new LockKeys(bar, panels[3], panels[4]));
    QLabel* clockPanel = panels[2];
    auto* clock = new QTimer(bar);
    const auto tick = [clockPanel] { clockPanel->setText(QTime::currentTime().toString("h:mm")); };
    QObject::connect(clock, &QTimer::timeout, clockPanel, tick);
    clock->start(1000);
    // Fills the clock at once instead of after the first second.
    tick();
    return bar;
}

} // namespace common
