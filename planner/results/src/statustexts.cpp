/*
 * Shows a hint in a label while a registered control has the focus, and optionally another text
 * when it loses it. The focus text is a function called at that moment, so it can follow the
 * current state.
 */
#include "results/statustexts.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace results {

StatusTexts::StatusTexts(QLabel* panel, QObject* parent) : QObject(parent), m_panel(panel) {}

void StatusTexts::add(QWidget* control, Text onFocus, const char* onLeave)
{
    if (control == nullptr)
        return;
    m_texts[control] = {std::move(onFocus), onLeave};
    control->installEventFilter(this);
}

bool StatusTexts::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_texts.find(watched);
    if (found == m_texts.end())
        return false;
    if (event->type() == QEvent::FocusIn && found->second.onFocus)
        m_panel->setText(found->second.onFocus());
    else if (event->type() == QEvent::FocusOut && found->second.onLeave != nullptr)
        m_panel->setText(found->second.onLeave);
    // False lets the control handle its own focus event too.
    return false;
}

} // namespace results
