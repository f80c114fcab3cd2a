#pragma once
// The preview window of a report run: the page list, the page at a chosen zoom,
// a print button and the caller's caption. Where and how large it opens is the
// caller's (the screen mode decides); printing goes through the caller's
// handler, which asks for the printer.

#include "platform/reportdocument.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace platform::report {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Document doc, QWidget* parent = nullptr);

    const Document& document() const { return m_doc; }
    // Shows the page (0-based) in the page area and selects it in the list.
    void showPage(int pageIndex);
    int currentPage() const { return m_current; }
    // Zoom in percent of the page's size at 96 dpi.
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    void setPrintHandler(std::function<void(QWidget*)> handler) { m_print = std::move(handler); }
    QPushButton* printButton() const { return m_printButton; }
    QListWidget* pageList() const { return m_pages; }

private:
    void renderCurrent();
    Document m_doc;
    int m_current = -1;
    int m_zoom = 100;
    std::function<void(QWidget*)> m_print;
    QListWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_page = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QPushButton* m_printButton = nullptr;
    QLabel* m_status = nullptr;
};

// Runs the dialog modally. Tests replace the runner so nothing waits for a user;
// the previous runner is returned.
using PreviewRunner = std::function<void(PreviewDialog&)>;
PreviewRunner setPreviewRunner(PreviewRunner runner);
void runPreview(PreviewDialog& dialog);

} // namespace platform::report
