#pragma once
// The printer dialogs. The process keeps one current printer, which stands for the
// system's default; a cancelled dialog is silent. The dialog itself is drawn by a
// replaceable backend so that tests never wait in a modal dialog.

#include <cstdint>
#include <memory>

class QPrinter;
class QWidget;

namespace common {

struct PrintPageRange {
    int16_t FromPage = -1;   // -1: no range
    int16_t ToPage = -1;
};
PrintPageRange& printPageRange();

QPrinter& currentPrinter();

struct PrintDialogRequest {
    bool pageSetup = false;      // the print set-up dialog in place of the print dialog
    bool pageRange = false;      // offer FromPage to ToPage
    int fromPage = 1, toPage = 1, minPage = 1, maxPage = 99;
};
struct PrintDialogAnswer {
    bool accepted = false;
    int fromPage = 0, toPage = 0;
};

class PrintDialogBackend {
public:
    virtual ~PrintDialogBackend() = default;
    // Shows the dialog on printer (changes apply to it) and says how it ended.
    virtual PrintDialogAnswer show(QWidget* owner, QPrinter& printer, const PrintDialogRequest& request) = 0;
};
std::shared_ptr<PrintDialogBackend> setPrintDialogBackend(std::shared_ptr<PrintDialogBackend> backend);

// Kind 1 the print set-up dialog, any other kind the print dialog without page
// numbers. 0 when accepted, -1 when cancelled.
int ShowPrinterDialog(QWidget* owner, int kind);
// The print dialog, with FromPage to ToPage offered unless FromPage is -1; the
// chosen range is stored back. 0 when accepted, -1 when cancelled.
int ShowPrintDlg(QWidget* owner);

} // namespace common
