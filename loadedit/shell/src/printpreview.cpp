/*
 * Shows a print job in a window with a toolbar before it goes to paper. The caller's page function
 * draws both the preview and the real print, so the two come from the same code. Toolbar commands
 * go through run(), which changes the page, zoom or two-page state; applyView() then passes that
 * state to the preview widget and updateButtons() enables the commands that still make sense.
 */
#include "loadedit/printpreview.h"

#include "loadedit/messages.h"

#include <platform/modal.h>

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <array>

namespace loadedit {
namespace {

constexpr int kOnePagePhrase = 2507, kTwoPagePhrase = 2503;
// Each button's command and the phrase of its text.
constexpr std::array<std::array<int, 2>, 7> kButtons{{{CPrintPreview::Print, 2500},
                                                      {CPrintPreview::NextPage, 2501},
                                                      {CPrintPreview::PrevPage, 2502},
                                                      {CPrintPreview::Pages, kTwoPagePhrase},
                                                      {CPrintPreview::ZoomIn, 2504},
                                                      {CPrintPreview::ZoomOut, 2505},
                                                      {CPrintPreview::Close, 2506}}};
constexpr double kMiddleZoom = 1.0, kInZoom = 2.0;

} // namespace

// The printer is held by reference, so it must outlive the window. The toolbar is filled first
// because updateButtons() uses the buttons without a null check.
CPrintPreview::CPrintPreview(QPrinter& printer, PrintPages pages, QWidget* parent)
    : QMainWindow(parent)
    , m_printer(printer)
    , m_pages(std::move(pages))
{
    setObjectName("PrintPreview");
    setWindowTitle(PhraseQString(2202));
    auto* bar = addToolBar(QString());
    bar->setObjectName("30723");
    bar->setMovable(false);
    for (const auto& [command, phrase] : kButtons) {
        QAction* a = bar->addAction(PhraseQString(phrase));
        a->setObjectName(QString::number(command));
        connect(a, &QAction::triggered, this, [this, command = command] { run(command); });
        m_buttons[command] = a;
    }
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    setCentralWidget(m_preview);
    // Connected before updatePreview() below, so that its paint request reaches m_pages.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { m_pages(*p); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &CPrintPreview::updateButtons);
    applyView();
    m_preview->updatePreview();
    updateButtons();
}

QAction* CPrintPreview::button(int command) const
{
    const auto found = m_buttons.find(command);
    return found == m_buttons.end() ? nullptr : found->second;
}

int CPrintPreview::currentPage() const
{
    return m_preview->currentPage();
}

int CPrintPreview::lastPage() const
{
    return m_preview->pageCount();
}

void CPrintPreview::updateButtons()
{
    QAction* pages = button(Pages);
    if (m_zoom == ZoomedOut && lastPage() > 1) {
        pages->setEnabled(true);
        // The text offers the layout a click would switch to, not the one on show.
        pages->setText(PhraseQString(m_twoPages ? kOnePagePhrase : kTwoPagePhrase));
    } else {
        pages->setEnabled(false);
    }
    // Tests the last page in view, not the first: with pages 3 and 4 of 4 on show, 3 + 2 - 1 < 4
    // is false and the button goes grey.
    button(NextPage)->setEnabled(currentPage() + pagesShown() - 1 < lastPage());
    button(PrevPage)->setEnabled(1 < currentPage());
    button(ZoomIn)->setEnabled(m_zoom != ZoomedIn);
    button(ZoomOut)->setEnabled(m_zoom != ZoomedOut);
}

void CPrintPreview::applyView()
{
    // Two pages show only when zoomed out. m_twoPages itself is kept, so zooming in and back out
    // brings the pair back.
    const bool two = m_twoPages && m_zoom == ZoomedOut;
    m_preview->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    if (m_zoom == ZoomedOut)
        m_preview->fitInView();
    else
        m_preview->setZoomFactor(m_zoom == ZoomedIn ? kInZoom : kMiddleZoom);
}

void CPrintPreview::run(int command)
{
    // A command whose button is disabled does nothing even when run() is called directly, which
    // keeps the page steps below within range.
    if (QAction* a = button(command); !a || !a->isEnabled())
        return;
    switch (command) {
    case Close: close(); return;
    case Pages: m_twoPages = !m_twoPages; break;
    case NextPage: m_preview->setCurrentPage(currentPage() + 1); break;
    case PrevPage: m_preview->setCurrentPage(currentPage() - 1); break;
    case ZoomIn: m_zoom = m_zoom == ZoomedOut ? ZoomedMiddle : ZoomedIn; break;
    case ZoomOut: m_zoom = m_zoom == ZoomedIn ? ZoomedMiddle : ZoomedOut; break;
    // Cancelling the dialog prints nothing, but the preview closes either way.
    case Print: {
        QPrintDialog dialog(&m_printer, this);
        platform::runModal(dialog);
        if (dialog.result() == QDialog::Accepted)
            m_pages(m_printer);
        close();
        return;
    }
    default: return;
    }
    applyView();
    updateButtons();
}

// Returns null after a message when there is no page function or the printer is invalid. Otherwise
// the window deletes itself on closing, so the caller must not keep using the pointer after that.
CPrintPreview* ShowPrintPreview(QPrinter& printer, PrintPages pages, QWidget* parent)
{
    if (!pages || !printer.isValid()) {
        ShowPlainMessage(kPreviewFailedMessage);
        return nullptr;
    }
    auto* window = new CPrintPreview(printer, std::move(pages), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    window->show();
    return window;
}

} // namespace loadedit
