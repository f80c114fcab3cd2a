/*
 * Shows the print and page setup dialogs through a backend that can be swapped, with Qt's own
 * dialogs as the default. Both entry points work on one shared QPrinter, so settings made in one
 * dialog carry over to the next. ShowPrintDlg also takes its page range from printPageRange and
 * writes the answer back there. The result is 0 when accepted and -1 when cancelled.
 */
#include "common/printer.h"

#include "common/help.h"
#include "common/pathtable.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace common {
namespace {

// The system dialogs have no Help button of their own: one is added to the
// dialog's button row when the caller asks for help.
void addHelpButton(QDialog& dialog, int helpCommand)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    // A dialog without a Qt button box gets no Help button, and neither does a request whose help
    // command is 0.
    if (!buttons || helpCommand == 0)
        return;
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    QObject::connect(help, &QPushButton::clicked, &dialog, [helpCommand] { ShowDialogHelp(helpCommand); });
}

class QtPrintDialogBackend : public PrintDialogBackend {
public:
    PrintDialogAnswer show(QWidget* owner, QPrinter& printer, const PrintDialogRequest& request) override
    {
        PrintDialogAnswer answer;
        if (request.pageSetup) {
            QPageSetupDialog dialog(&printer, owner);
            addHelpButton(dialog, request.helpCommand);
            answer.accepted = dialog.exec() == QDialog::Accepted;
            // Page setup has no page range, so the answer's page numbers are left at their
            // defaults.
            return answer;
        }
        QPrintDialog dialog(&printer, owner);
        const int32_t flags = request.flags;
        dialog.setOption(QAbstractPrintDialog::PrintSelection, !(flags & PD_NOSELECTION));
        // The page range is offered only if the request carries one and the flags do not forbid
        // it.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.pageRange && !(flags & PD_NOPAGENUMS));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, !(flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)));
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, (flags & PD_COLLATE) != 0);
        addHelpButton(dialog, request.helpCommand);
        dialog.setMinMax(request.minPage, request.maxPage);
        dialog.setFromTo(request.fromPage, request.toPage);
        answer.accepted = dialog.exec() == QDialog::Accepted;
        answer.fromPage = dialog.fromPage();
        answer.toPage = dialog.toPage();
        return answer;
    }
};

std::shared_ptr<PrintDialogBackend>& installedBackend()
{
    static std::shared_ptr<PrintDialogBackend> backend;
    return backend;
}

PrintDialogBackend& backend()
{
    static QtPrintDialogBackend qtBackend;
    PrintDialogBackend* installed = installedBackend().get();
    // With nothing installed the Qt backend is used, so installing a null pointer brings it back.
    return installed ? *installed : qtBackend;
}

} // namespace

PrintPageRange& printPageRange()
{
    static PrintPageRange range;
    return range;
}

QPageSize::PageSizeId PageSizeForLocale(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

QPrinter& currentPrinter()
{
    // Created on the first call, not at program start, because QPrinter needs the application
    // object to exist.
    static std::unique_ptr<QPrinter> printer = [] {
        auto made = std::make_unique<QPrinter>();
        made->setPageSize(QPageSize(PageSizeForLocale(QLocale::system())));
        return made;
    }();
    return *printer;
}

// Returns the previous backend so that the caller can put it back afterwards.
std::shared_ptr<PrintDialogBackend> setPrintDialogBackend(std::shared_ptr<PrintDialogBackend> replacement)
{
    std::shared_ptr<PrintDialogBackend> old = std::move(installedBackend());
    installedBackend() = std::move(replacement);
    return old;
}

int ShowPrinterDialog(QWidget* owner, int kind)
{
    PrintDialogRequest request;
    request.pageSetup = kind == 1;
    request.flags = kind == 1 ? PD_PRINTSETUP : 0x4000c;
    request.helpCommand = 3;
    request.helpFile = programHelpFile();
    // The printer object outlives each dialog, so a copy count from an earlier one is reset here.
    currentPrinter().setCopyCount(1);
    return backend().show(owner, currentPrinter(), request).accepted ? 0 : -1;
}

int ShowPrintDlg(QWidget* owner, int32_t flags)
{
    PrintPageRange& range = printPageRange();
    PrintDialogRequest request;
    request.flags = flags;
    // A FromPage of -1 means no range. Otherwise the range is both the limit and the first choice:
    // 3 to 8 lets the user choose within 3 to 8.
    if (range.FromPage != -1) {
        request.pageRange = true;
        request.fromPage = request.minPage = range.FromPage;
        request.toPage = request.maxPage = range.ToPage;
    }
    PrintDialogAnswer answer = backend().show(owner, currentPrinter(), request);
    if (!answer.accepted)
        return -1;
    // Windows waiting behind the dialog repaint before printing starts.
    QCoreApplication::processEvents();
    // Only a range that was offered is updated; the -1 marker stays, and a cancelled dialog has
    // already returned with the range unchanged.
    if (range.FromPage != -1) {
        range.FromPage = static_cast<int16_t>(answer.fromPage);
        range.ToPage = static_cast<int16_t>(answer.toPage);
    }
    return 0;
}

} // namespace common
