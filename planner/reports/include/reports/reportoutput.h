#pragma once
// How the engine's reports reach paper and screen from the report commands:
// the printer dialog of the common library, then the printer; the modal
// preview placed as the screen mode says.

#include <platform/reportdocument.h>

#include <QString>

class QWidget;

namespace reports {

// Offers pages 1..n in the printer dialog and prints the chosen range; false
// for a document without pages, a cancelled dialog or a printer that fails.
bool PrintWithDialog(QWidget* owner, const platform::report::Document& doc);

struct PreviewLook {
    QString caption;
    int widthTwips = 0, heightTwips = 0; // 0: the dialog's own size
    bool maximised = true;
};
// The modal preview; its Print button prints through PrintWithDialog.
void ShowReportPreview(QWidget* owner, const platform::report::Document& doc, const PreviewLook& look);

} // namespace reports
