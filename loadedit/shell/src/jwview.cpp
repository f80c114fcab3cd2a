#include "loadedit/jwview.h"

#include <QCloseEvent>
#include <QPalette>

namespace loadedit {

CJwView::CJwView(CJwDoc& document, bool planView, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_planView(planView)
{
    setObjectName(planView ? "PlanView" : "MainView");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_document.addView(this);
}

CJwView::~CJwView()
{
    m_document.removeView(this);
}

void CJwView::OnUpdate(int hint)
{
    if (hint == HintIdle)
        return;
    m_lastHint = hint;
    update();
}

CJwViewFrame::CJwViewFrame(CJwDoc& document, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_document(document)
{
}

void CJwViewFrame::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    event->ignore();
    m_document.runCommand(cmd::Exit);
}

} // namespace loadedit
