/*
 * Shows the load's statistics in a modal, read-only grid. The figures are taken once, when the
 * dialog is built, so later changes to the load do not reach an open dialog. A timer then compares
 * the grid's scroll position with the last one seen and repaints the viewport when it has moved.
 */
#include "loadedit/jwdialogs.h"

#include "loadedit/jwdoc.h"
#include "loadedit/loadstatistics.h"
#include "loadedit/messages.h"

#include <platform/modal.h>
#include <platform/text.h>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace loadedit {
namespace {

constexpr int kFirstColumnTwips = 1500, kColumnTwips = 1200, kTwipsPerPixel = 15;
constexpr int kTimerMs = 200;

} // namespace

LoadStatisticsDialog::LoadStatisticsDialog(CJwDoc& document, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("158");
    setWindowTitle(PhraseQString(2143));
    const StatisticsGrid figures = BuildLoadStatistics(document.load);
    m_grid = new QTableWidget(figures.rows, figures.columns, this);
    m_grid->setObjectName("1503");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Widths are held in twips and divided down to pixels: 1500 / 15 gives 100 for the first
    // column and 1200 / 15 gives 80 for the others.
    for (int c = 0; c < figures.columns; ++c)
        m_grid->setColumnWidth(c, (c == 0 ? kFirstColumnTwips : kColumnTwips) / kTwipsPerPixel);
    // An empty figure gets no item at all, so item(r, c) is null for that cell.
    for (int r = 0; r < figures.rows; ++r)
        for (int c = 0; c < figures.columns; ++c)
            if (const std::string& text = figures.cells[std::size_t(r)][std::size_t(c)]; !text.empty())
                m_grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(platform::text::cp1252ToUtf8(text))));
    m_grid->setCurrentCell(1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(PhraseQString(1));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
    resize(720, 260);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &LoadStatisticsDialog::timerTick);
    m_timer->start(kTimerMs);
}

// rowAt(0) and columnAt(0) give the row and column at the viewport's top left corner, or -1 when
// there is none. Remembering both keeps an unmoved grid from being repainted five times a second.
void LoadStatisticsDialog::timerTick()
{
    const int top = m_grid->rowAt(0), left = m_grid->columnAt(0);
    if (top == m_topRow && left == m_leftColumn)
        return;
    m_topRow = top;
    m_leftColumn = left;
    m_grid->viewport()->update();
}

void LoadStatisticsDialog::closeEvent(QCloseEvent* event)
{
    m_timer->stop();
    QDialog::closeEvent(event);
}

void ShowLoadStatistics(CJwDoc& document)
{
    LoadStatisticsDialog dialog(document, MainWindowHandle());
    platform::runModal(dialog);
}

} // namespace loadedit
