#include "common/printer.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace common {
namespace {

class QtPrintDialogBackend : public PrintDialogBackend {
public:
    PrintDialogAnswer show(QWidget* owner, QPrinter& printer, const PrintDialogRequest& request) override
    {
        PrintDialogAnswer answer;
        if (request.pageSetup) {
            QPageSetupDialog dialog(&printer, owner);
            answer.accepted = dialog.exec() == QDialog::Accepted;
            return answer;
        }
        QPrintDialog dialog(&printer, owner);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.pageRange);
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
    return installed ? *installed : qtBackend;
}

} // namespace

PrintPageRange& printPageRange()
{
    static PrintPageRange range;
    return range;
}

QPrinter& currentPrinter()
{
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>();
    return *printer;
}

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
    currentPrinter().setCopyCount(1);
    return backend().show(owner, currentPrinter(), request).accepted ? 0 : -1;
}

int ShowPrintDlg(QWidget* owner)
{
    PrintPageRange& range = printPageRange();
    PrintDialogRequest request;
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
    if (range.FromPage != -1) {
        range.FromPage = static_cast<int16_t>(answer.fromPage);
        range.ToPage = static_cast<int16_t>(answer.toPage);
    }
    return 0;
}

} // namespace common
