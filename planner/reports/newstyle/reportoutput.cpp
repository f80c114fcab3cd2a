/*
 * Sends a finished report document to the printer or to a preview window. Both paths meet in
 * PrintWithDialog, which the preview's print handler calls with the same document. The page range
 * travels through the shared common::printPageRange(), filled before the print dialog opens and
 * read back once it is confirmed.
 */
#include "reports/reportoutput.h"

#include "common/printer.h"
#include "common/screenmode.h"

#include <platform/reportpreview.h>
#include <platform/reportrender.h>

#include <QPrinter>

namespace reports {

bool PrintWithDialog(QWidget* owner, const platform::report::Document& doc)
{
    if (doc.pageCount() == 0)
        return false;
    common::PrintPageRange& range = common::printPageRange();
    range.FromPage = 1;
    range.ToPage = static_cast<int16_t>(doc.pageCount());
    if (common::ShowPrintDlg(owner, common::PD_NOSELECTION) != 0)
        return false;
    QPrinter& printer = common::currentPrinter();
    printer.setFromTo(range.FromPage, range.ToPage);
    return platform::report::printDocument(doc, printer);
}

void ShowReportPreview(QWidget* owner, const platform::report::Document& doc, const PreviewLook& look)
{
    platform::report::PreviewDialog dialog(doc, owner);
    dialog.setWindowTitle(look.caption);
    const common::ScreenLayout& screen = common::screenLayout();
    // Falls back to 15 twips per pixel (1440 / 96) when the layout holds no positive value, so the
    // division below cannot hit zero; 9600 twips then become 640 pixels.
    const int tx = screen.TwipsPerPixelX > 0 ? screen.TwipsPerPixelX : 15;
    const int ty = screen.TwipsPerPixelY > 0 ? screen.TwipsPerPixelY : 15;
    if (look.widthTwips > 0 && look.heightTwips > 0)
        dialog.resize(look.widthTwips / tx, look.heightTwips / ty);
    common::CentreOnScreenLate(&dialog);
    if (common::ModeFillsScreen(screen, common::currentScreenFacts()))
        dialog.move(0, 0);
    if (look.maximised)
        dialog.setWindowState(Qt::WindowMaximized);
    dialog.setPrintHandler([&doc](QWidget* parent) { PrintWithDialog(parent, doc); });
    platform::report::runPreview(dialog);
}

} // namespace reports
