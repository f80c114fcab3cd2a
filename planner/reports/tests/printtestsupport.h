#pragma once
// Printing in tests: a printer dialog answered in code that sends the pages to a
// PDF file, and what poppler's tools tell of that file.

#include <common/printer.h>

#include <QImage>

#include <string>
#include <vector>

namespace reports_tests {

class PdfPrintDialog : public common::PrintDialogBackend {
public:
    explicit PdfPrintDialog(std::string path, bool accept = true) : m_path(std::move(path)), m_accept(accept) {}
    common::PrintDialogAnswer show(QWidget* owner, QPrinter& printer, const common::PrintDialogRequest& request) override;

    int shown = 0;
    int copiesSeen = 0;
    common::PrintDialogRequest lastRequest;
    int answerFrom = 0, answerTo = 0; // 0: the range as offered

private:
    std::string m_path;
    bool m_accept;
};

// pdfinfo's "Pages:"; -1 when the file cannot be read.
int pdfPageCount(const std::string& path);
// What pdfinfo tells of the file.
std::string pdfInfo(const std::string& path);
// Everything pdftotext finds in the file.
std::string pdfText(const std::string& path);
// The number of images pdfimages lists.
int pdfImageCount(const std::string& path);
// The JPEG pictures of the document as stored, in page order (pdfimages -j into
// folder).
std::vector<std::string> pdfJpegs(const std::string& path, const std::string& folder);
// Page page (from 1) as pdftoppm draws it at dpi; null when it cannot.
QImage pdfPageImage(const std::string& path, int page, int dpi, const std::string& folder);

} // namespace reports_tests
