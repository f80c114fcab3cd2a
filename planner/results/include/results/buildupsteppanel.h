#pragma once
// The results window's step panel: eight buttons that step the current
// picture's build-up (first, one back, one forward, all, five back, five
// forward, by runs back and forward), Close and Cancel, and the caption of where
// the stop stands. What the buttons do is the window's.

#include <cstdint>
#include <functional>
#include <vector>

#include <QFrame>

#include <platform/placement.h>

class QLabel;
class QPushButton;

namespace results {

class BuildUpStepPanel : public QFrame {
public:
    // Placed in its parent as the design places it, at the screen mode's scale.
    BuildUpStepPanel(QWidget* parent, const platform::ui::ScreenScale& scale);

    std::function<void(int16_t button)> stepped; // 1-8
    std::function<void()> closed;
    std::function<void()> cancelled;

    QPushButton* stepButton(int index) const { return m_steps[static_cast<std::size_t>(index)]; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString caption() const;
    void setCaption(const QString& text);

private:
    std::vector<QPushButton*> m_steps; // 1-8
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_caption = nullptr;
};

} // namespace results
