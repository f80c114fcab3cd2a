/*
 * Shows a finished document one page at a time, with a page list, a zoom box and a print button.
 * The widgets' signals lead to showPage and setZoom, which record the new state and let
 * renderCurrent rebuild the pixmap from m_doc. Both also write the state back into the widgets, so
 * they return early when nothing has changed; that ends the signal loop. A replaceable runner can
 * take over how the dialog is run.
 */
#include "platform/reportpreview.h"

#include "platform/reportrender.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace platform::report {

namespace {

constexpr int kZooms[] = { 50, 75, 100, 125, 150, 200 };

// Hands out a reference to the one shared runner, created on first use, so setPreviewRunner can
// replace it in place.
PreviewRunner& previewRunner()
{
    static PreviewRunner runner;
    return runner;
}

} // namespace

PreviewDialog::PreviewDialog(Document doc, QWidget* parent)
    : QDialog(parent)
    , m_doc(std::move(doc))
{
    auto* tools = new QHBoxLayout;
    m_printButton = new QPushButton(tr("Print..."), this);
    m_zoomBox = new QComboBox(this);
    for (int z : kZooms)
        m_zoomBox->addItem(QString::number(z) + "%", z);
    // Index 2 is the entry for 100. It is set before the signal is connected, so it starts no
    // rendering.
    m_zoomBox->setCurrentIndex(2);
    m_status = new QLabel(this);
    tools->addWidget(m_printButton);
    tools->addWidget(m_zoomBox);
    tools->addWidget(m_status, 1);

    m_pages = new QListWidget(this);
    m_pages->setMaximumWidth(110);
    for (int i = 0; i < m_doc.pageCount(); ++i)
        m_pages->addItem(QString::number(i + 1));
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_page = new QLabel;
    m_scroll->setWidget(m_page);

    auto* body = new QHBoxLayout;
    body->addWidget(m_pages);
    body->addWidget(m_scroll, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(tools);
    all->addLayout(body, 1);

    connect(m_pages, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports row -1 when it has no current row.
        if (row >= 0)
            showPage(row);
    });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
        [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print(this);
    });
    m_printButton->setEnabled(m_doc.pageCount() > 0);
    showPage(0);
}

void PreviewDialog::showPage(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= m_doc.pageCount() || pageIndex == m_current)
        return;
    // Must be set before the list row: setCurrentRow signals back into showPage, which then sees
    // the same page and returns.
    m_current = pageIndex;
    m_pages->setCurrentRow(pageIndex);
    renderCurrent();
}

void PreviewDialog::setZoom(int percent)
{
    if (percent < 10 || percent == m_zoom)
        return;
    m_zoom = percent;
    // A percentage that is not in the list still applies; the box then keeps its former entry.
    const int index = m_zoomBox->findData(percent);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    renderCurrent();
}

void PreviewDialog::renderCurrent()
{
    if (m_current < 0)
        return;
    // 100 percent means 96 dpi, so 75 percent renders at 72 dpi.
    const int dpi = static_cast<int>(std::lround(96.0 * m_zoom / 100.0));
    m_page->setPixmap(QPixmap::fromImage(pageImage(m_doc, m_current, dpi)));
    // The scroll area does not resize its widget by default, so the label must take the new
    // pixmap's size itself.
    m_page->adjustSize();
    m_status->setText(QString("%1 / %2").arg(m_current + 1).arg(m_doc.pageCount()));
}

// Returns the former runner so that a caller can put it back later. An empty runner brings back
// the normal exec call.
PreviewRunner setPreviewRunner(PreviewRunner runner)
{
    PreviewRunner old = std::move(previewRunner());
    previewRunner() = std::move(runner);
    return old;
}

void runPreview(PreviewDialog& dialog)
{
    if (previewRunner()) {
        previewRunner()(dialog);
        return;
    }
    dialog.exec();
}

} // namespace platform::report
