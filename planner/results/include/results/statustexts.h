#pragma once
// The help texts of a status bar panel: a control's text shown as it gets the
// focus, and the panel emptied (or given a text of its own) as it loses it.

#include <functional>
#include <map>

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace results {

class StatusTexts : public QObject {
public:
    using Text = std::function<QString()>;
    // The panel outlives the texts (both the window's).
    StatusTexts(QLabel* panel, QObject* parent);

    // onFocus null: the panel keeps its text on getting the focus; onLeave
    // null: it keeps it on losing the focus.
    void add(QWidget* control, Text onFocus, const char* onLeave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        Text onFocus;
        const char* onLeave;
    };
    QLabel* m_panel;
    std::map<QObject*, Entry> m_texts;
};

} // namespace results
