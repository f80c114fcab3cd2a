#pragma once
// The printer dialogs. The process keeps one current printer, which stands for the
// system's default; a cancelled dialog is silent. The dialog itself is drawn by a
// replaceable backend so that tests never wait in a modal dialog.

#include <QLocale>
#include <QPageSize>

#include <cstdint>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace common {

struct PrintPageRange {
    int16_t FromPage = -1; // -1: no range
    int16_t ToPage = -1;
};
PrintPageRange& printPageRange();

QPrinter& currentPrinter();
// The paper a user of that locale has: Letter where the US measures are used, A4
// everywhere else. The printer starts with the system locale's.
QPageSize::PageSizeId PageSizeForLocale(const QLocale& locale);

struct PrintDialogRequest {
    bool pageSetup = false; // the print set-up dialog in place of the print dialog
    bool pageRange = false; // offer FromPage to ToPage
    int fromPage = 1, toPage = 1, minPage = 1, maxPage = 99;
    int32_t flags = 0; // the common dialog's flags (PD_...)
    int helpCommand = 0; // 0: no Help button
    std::string helpFile;
};

// Flags of the print dialog that the Qt backend honours.
constexpr int32_t PD_NOSELECTION = 0x4;
constexpr int32_t PD_NOPAGENUMS = 0x8;
constexpr int32_t PD_COLLATE = 0x10;
constexpr int32_t PD_PRINTSETUP = 0x40;
constexpr int32_t PD_DISABLEPRINTTOFILE = 0x80000;
constexpr int32_t PD_HIDEPRINTTOFILE = 0x100000;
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
// numbers or selection; both with a Help button to the program's help. 0 when
// accepted, -1 when cancelled.
int ShowPrinterDialog(QWidget* owner, int kind);
// The print dialog with the caller's flags, with FromPage to ToPage offered unless
// FromPage is -1; the chosen range is stored back. 0 when accepted, -1 when cancelled.
int ShowPrintDlg(QWidget* owner, int32_t flags);

} // namespace common
