#include "shapes/windowparts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "common/frmabout.h"
#include "common/help.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/waitcursor.h"

namespace shapes {

QStatusBar* MakeStatusBar(QWidget* owner, const char* name, const char* units, std::array<QLabel*, 5>& panels)
{
    auto* bar = new QStatusBar(owner);
    bar->setObjectName(name);
    bar->setSizeGripEnabled(false);
    const char* texts[] = {"", units, "", "CAPS", "NUM"};
    for (int p = 0; p < 5; ++p) {
        panels[p] = new QLabel(texts[p], bar);
        panels[p]->setFrameShape(QFrame::Panel);
        panels[p]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panels[p], p == 0 ? 1 : 0);
    }
    panels[3]->setEnabled(false);
    panels[4]->setEnabled(false);
    // Each press of a lock key the window system reports turns its panel over.
    struct LockKeys : QObject {
        QLabel* caps;
        QLabel* num;
        LockKeys(QObject* parent, QLabel* c, QLabel* n) : QObject(parent), caps(c), num(n) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_CapsLock)
                    caps->setEnabled(!caps->isEnabled());
                else if (key == Qt::Key_NumLock)
                    num->setEnabled(!num->isEnabled());
            }
            return QObject::eventFilter(watched, event);
        }
    };
    owner->installEventFilter(new LockKeys(bar, panels[3], panels[4]));
    QLabel* clockPanel = panels[2];
    auto* clock = new QTimer(bar);
    const auto tick = [clockPanel] { clockPanel->setText(QTime::currentTime().toString("h:mm")); };
    QObject::connect(clock, &QTimer::timeout, clockPanel, tick);
    clock->start(1000);
    tick();
    return bar;
}

void RunHelpItem(QWidget* owner, int item, int backRow)
{
    common::WaitCursor wait;
    const common::HelpTopicTable& topics = common::helpTopicTable();
    switch (item) {
    case 0:
        common::ShowHtmlHelp(1);
        break;
    case 1:
        common::ShowHtmlHelp(2);
        break;
    case 3:
        common::programHelpFile() = common::pathTable().HelpFolder + topics[4].file;
        common::ShowHtmlHelp(1);
        common::programHelpFile() = common::pathTable().HelpFolder + topics[backRow].file;
        break;
    case 5: {
        common::frmAbout about(owner);
        common::runModal(about);
        break;
    }
    default:
        break;
    }
}

} // namespace shapes
