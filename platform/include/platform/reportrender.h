#pragma once
// Painting a laid-out Document: onto any painter, as page images, into a PDF
// file, on a printer and onto the clipboard.

#include "platform/reportdocument.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace platform::report {

// Paints one page with the painter's origin at the paper's corner and
// devicePerTwip device units to a twip; paints the page white first.
void paintPage(QPainter& painter, const Document& doc, int pageIndex, double devicePerTwip);

// The page at dpi dots an inch (96: 816 x 1056 pixels for Letter).
QImage pageImage(const Document& doc, int pageIndex, int dpi = 96);

// Every page one below the other in one picture (what a copy puts on the clipboard).
QImage stackedPages(const Document& doc, int dpi = 96);

// A PDF of the document, Letter (or the document's own page size) at 1200 dpi,
// written to a temporary file beside path and renamed over it. False, and the
// old file kept, when it cannot be written or the document has no page. The
// creator is the program's name unless one is given.
bool writePdf(const Document& doc, const QString& path, const QString& title = {}, const QString& creator = {});

// Prints the printer's page range (all pages when it sets none), its copies as
// it says; the paper's corner is the origin. False when the printer cannot start.
bool printDocument(const Document& doc, QPrinter& printer);

// Puts stackedPages on the clipboard; false for a document without pages.
bool copyToClipboard(const Document& doc);

} // namespace platform::report
