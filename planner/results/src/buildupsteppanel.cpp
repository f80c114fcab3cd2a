/*
 * Lays out a panel of eight step buttons in two rows of four, a close and a cancel button and a
 * caption. A click only calls stepped, closed or cancelled, and each is tested at the moment of
 * the click, so the owner may set them after construction and an unset one makes its button do
 * nothing.
 */
#include "results/buildupsteppanel.h"

#include <QLabel>
#include <QPushButton>

namespace results {

namespace {

// The step buttons show where they take the stop.
constexpr const char* kStepSymbols[9] = {"", "|<", "<", ">", ">|", "<<", ">>", "<|", "|>"};

} // namespace

BuildUpStepPanel::BuildUpStepPanel(QWidget* parent, const platform::ui::ScreenScale& scale)
    : QFrame(parent), m_steps(9, nullptr)
{
    using platform::ui::placeInTwips;
    placeInTwips(*this, 60, 60, 2880, 2145, scale);
    for (int i = 1; i <= 8; ++i) {
        auto* button = new QPushButton(this);
        // Column is (i - 1) % 4 and row (i - 1) / 4: button 6 falls in column 1 of row 1, at left
        // 750 and top 750 twips.
        placeInTwips(*button, 60 + ((i - 1) % 4) * 690, 300 + ((i - 1) / 4) * 450, 660, 420, scale);
        m_steps[static_cast<std::size_t>(i)] = button;
    }
    m_close = new QPushButton(this);
    placeInTwips(*m_close, 60, 1500, 1350, 420, scale);
    m_cancel = new QPushButton(this);
    placeInTwips(*m_cancel, 1470, 1500, 1350, 420, scale);
    m_caption = new QLabel(this);
    placeInTwips(*m_caption, 60, 30, 2760, 255, scale);
    for (int i = 1; i <= 8; ++i) {
        QPushButton* button = m_steps[static_cast<std::size_t>(i)];
        button->setText(kStepSymbols[i]);
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (stepped)
                stepped(static_cast<int16_t>(i));
        });
    }
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (closed)
            closed();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (cancelled)
            cancelled();
    });
}

QString BuildUpStepPanel::caption() const
{
    return m_caption->text();
}

void BuildUpStepPanel::setCaption(const QString& text)
{
    m_caption->setText(text);
}

} // namespace results
