#pragma once
// The print preview of a view: the pages the view prints, drawn on the printer's
// page, with a toolbar of seven buttons whose texts are dictionary phrases and
// whose enable rules follow the shown page and the zoom.

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QPrinter;
class QPrintPreviewWidget;

namespace loadedit {

// Draws the whole print job on the printer (the view's printing).
using PrintPages = std::function<void(QPrinter&)>;

class CPrintPreview : public QMainWindow {
    Q_OBJECT
public:
    // The toolbar's commands: Close, One/Two pages, Next, Previous, Print,
    // Zoom in, Zoom out.
    enum Command { Close = 58112, Pages = 58113, NextPage = 58114, PrevPage = 58115, Print = 58116,
                   ZoomIn = 58117, ZoomOut = 58118 };
    // Zoom states: the whole page, halfway, fully in.
    enum Zoom { ZoomedOut = 0, ZoomedMiddle = 1, ZoomedIn = 2 };

    CPrintPreview(QPrinter& printer, PrintPages pages, QWidget* parent = nullptr);

    QAction* button(int command) const;
    QPrintPreviewWidget* preview() const { return m_preview; }
    int pagesShown() const { return m_twoPages ? 2 : 1; }
    int currentPage() const;
    int lastPage() const;
    int zoom() const { return m_zoom; }
    // The update rules of the seven buttons.
    void updateButtons();
    void run(int command);

private:
    void applyView();

    QPrinter& m_printer;
    PrintPages m_pages;
    QPrintPreviewWidget* m_preview = nullptr;
    std::map<int, QAction*> m_buttons;
    bool m_twoPages = false;
    int m_zoom = ZoomedOut;
};

// Opens the preview of the pages on the printer as its own window (deleted when
// closed); a printer that cannot print or no pages to draw show a message
// instead and give null.
CPrintPreview* ShowPrintPreview(QPrinter& printer, PrintPages pages, QWidget* parent = nullptr);
constexpr const char* kPreviewFailedMessage = "The print preview could not be started.";

} // namespace loadedit
