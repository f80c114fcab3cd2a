#pragma once
// A PDF document of one JPEG picture a page. The pictures go into the document
// as they are (a JPEG is a filter PDF readers decode), so a page shows exactly
// the picture file that was handed over, and nothing is encoded twice.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

namespace platform::pdf {

struct DocumentInfo {
    QString title;
    QString author;
    QString creator;
    QString producer;
};

struct JpegPicture {
    std::string bytes; // a baseline or progressive JPEG file
    int width = 0; // pixels
    int height = 0;
    bool grey = false; // one component, else three (RGB)
};

// Collects the pages in memory; bytes() is the whole document.
class PicturePdf {
public:
    // sheet: the page size in points (1/72 inch).
    PicturePdf(const QSizeF& sheet, const DocumentInfo& info);

    // A new page showing picture in place (points from the sheet's top left).
    void addPage(const JpegPicture& picture, const QRectF& place);
    std::size_t pageCount() const { return m_pages.size(); }

    // The document: catalogue, pages, information and its XMP copy, cross
    // references. Ends the document; no page can be added after.
    const std::string& bytes();

private:
    int newObject();
    void beginObject(int number);

    QSizeF m_sheet;
    DocumentInfo m_info;
    std::string m_out;
    std::vector<std::size_t> m_offsets; // by object number - 1
    std::vector<int> m_pages; // page object numbers
    bool m_finished = false;
};

} // namespace platform::pdf
