/*
 * Turns a QImage into the bytes of several picture formats and writes them to disk, reporting
 * problems as a WriteResult with a code and a text. writePicture checks the depth, picks the
 * encoder by format and hands the finished string to save; TIFF takes its own route through
 * writeTiffPages, because libtiff writes to a file itself. At 8 bits, colours outside JPEG are
 * first reduced to one fixed 256-entry palette by toFixedPalette, and the encoders taking an
 * indexed picture rely on that pixel layout and table size. The small byte appenders fix the byte
 * order, so the headers come out the same on any machine.
 */
#include "platform/imagewriter.h"

#include "platform/files.h"
#include "platform/littleendian.h"

#include <QBuffer>
#include <QHash>

#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace platform::image {

namespace {

constexpr int kDotsPerInch = 100; // one pixel per page unit of 1/100 inch

// Little-endian appenders over the one codec, and big-endian ones for PSD.
template <class U>
void appendLittleEndian(std::string& out, U v)
{
    // The width of U decides how many bytes are appended, so le16 narrows its argument to uint16_t
    // before calling.
    uint8_t bytes[sizeof(U)];
    toLittleEndian(bytes, v);
    out.append(reinterpret_cast<const char*>(bytes), sizeof(U));
}
// Keeps the low 16 bits of the value; callers must stay below 65536, as 65536 itself would be
// stored as 0.
void le16(std::string& out, uint32_t v)
{
    appendLittleEndian(out, static_cast<uint16_t>(v));
}
void le32(std::string& out, uint32_t v)
{
    appendLittleEndian(out, v);
}
void be16(std::string& out, uint32_t v)
{
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
}
// The high half goes first: 768, which is 0x00000300, becomes the bytes 00 00 03 00.
void be32(std::string& out, uint32_t v)
{
    be16(out, v >> 16);
    be16(out, v & 0xffff);
}

// The pixel rows of an Indexed8 picture bottom-up, each padded to 4 bytes.
std::string bottomUpRows(const QImage& indexed)
{
    // Rounds the width up to a multiple of 4: a width of 5 gives 8, so three zero bytes follow the
    // pixels, while a width of 8 stays 8 and gets none.
    const int stride = (indexed.width() + 3) / 4 * 4;
    std::string rows;
    for (int y = indexed.height() - 1; y >= 0; --y) {
        // Copies just the pixels and leaves out any padding QImage keeps at the end of its own
        // line; the format's padding is added next.
        rows.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
        rows.append(stride - indexed.width(), '\0');
    }
    return rows;
}

// The 40-byte header of a device-independent bitmap at 100 dots an inch.
std::string infoHeader(int width, int height, int bits, uint32_t imageBytes)
{
    std::string out;
    le32(out, 40);
    le32(out, static_cast<uint32_t>(width));
    // A positive height tells readers that the rows run from the bottom up, which is how both row
    // builders deliver them.
    le32(out, static_cast<uint32_t>(height));
    le16(out, 1);
    le16(out, static_cast<uint32_t>(bits));
    le32(out, 0);
    le32(out, imageBytes);
    // The resolution is stored per metre: 100 dots an inch divided by 0.0254 metres an inch is
    // 3937.
    le32(out, 3937);
    le32(out, 3937);
    // At 8 bits the header promises 256 colours, so exactly 256 palette entries must follow it or
    // readers will look for the pixels in the wrong place.
    le32(out, bits == 8 ? 256 : 0);
    le32(out, bits == 8 ? 256 : 0);
    return out;
}

// Four bytes an entry, blue first and a zero last, so the 256 colours of the fixed palette take
// 1024 bytes.
std::string quadPalette(const QImage& indexed)
{
    std::string out;
    for (QRgb c : indexed.colorTable()) {
        out += static_cast<char>(qBlue(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qRed(c));
        out += '\0';
    }
    return out;
}

// 24-bit rows bottom-up, blue first, each padded to 4 bytes.
std::string bottomUpRgbRows(const QImage& image)
{
    // After this conversion a pixel is one 32-bit QRgb, which is what makes the cast of the scan
    // line below valid.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Three bytes a pixel, rounded up to a multiple of 4: a width of 5 needs 15 bytes and is
    // stored as 16.
    const int stride = (3 * rgb.width() + 3) / 4 * 4;
    std::string rows;
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            rows += static_cast<char>(qBlue(line[x]));
            rows += static_cast<char>(qGreen(line[x]));
            rows += static_cast<char>(qRed(line[x]));
        }
        rows.append(stride - 3 * rgb.width(), '\0');
    }
    return rows;
}

WriteResult failed(int error, const std::string& text)
{
    return {error, text};
}

// Hands the complete bytes to writeAtomic in one call and passes its error text on to the caller;
// a default WriteResult stands for success.
WriteResult save(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (!files::writeAtomic(path, bytes, &error))
        return failed(kErrorWrite, error);
    return {};
}

// RGB888 stores red, green and blue as consecutive bytes, the order in which the TIFF and EPS
// writers pass the samples on.
QImage rgbOf(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

// Adds one page to an open TIFF. The tags must be set before the first scan line, since libtiff
// lays out its strips from them. On false the page is incomplete, and the caller gives up the
// whole file.
bool writeTiffPage(TIFF* tiff, const QImage& page, int bits, int number, int count)
{
    const QImage image = bits == 8 ? toFixedPalette(page) : rgbOf(page);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, bits == 8 ? 1 : 3);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(kDotsPerInch));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(kDotsPerInch));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // Page tags appear just in files of several pages; the number counts from 0, so the last of
    // three pages is stored as 2 of 3.
    if (count > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(number), static_cast<uint16_t>(count));
    }
    std::vector<uint16_t> red(256), green(256), blue(256);
    if (bits == 8) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        const QList<QRgb>& palette = fixedPalette();
        for (int i = 0; i < 256; ++i) {
            // TIFF colour maps hold 16-bit levels. Multiplying by 257 stretches the full range
            // exactly: 255 becomes 65535 and 51 becomes 13107.
            red[i] = static_cast<uint16_t>(qRed(palette[i]) * 257);
            green[i] = static_cast<uint16_t>(qGreen(palette[i]) * 257);
            blue[i] = static_cast<uint16_t>(qBlue(palette[i]) * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    } else {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    }
    // TIFFWriteScanline takes a non-const buffer, so the line is copied out of the const image
    // first. The buffer has the length of Qt's padded line, of which libtiff uses the part the
    // width and sample tags call for.
    std::vector<uint8_t> row(static_cast<std::size_t>(image.bytesPerLine()));
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.constScanLine(y), row.size(), row.begin());
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) < 0)
            return false;
    }
    // Closes this page's directory and starts an empty one, which is why the tags are set afresh
    // for the next page.
    return TIFFWriteDirectory(tiff) != 0;
}

} // namespace

// Built once, on the first call, and shared afterwards. The order is part of the contract, because
// pixels store positions in it: 216 colours of a 6 by 6 by 6 cube, then 40 greys, 256 in all. A
// cube colour sits at 36r + 6g + b, so r=1, g=2, b=3 is entry 51 with the levels 51, 102, 153.
const QList<QRgb>& fixedPalette()
{
    static const QList<QRgb> palette = [] {
        QList<QRgb> colours;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back(qRgb(r * 51, g * 51, b * 51));
        for (int k = 1; k <= 40; ++k) {
            // Dividing by 41 keeps the greys strictly between black and white, which the cube
            // already has: they run from 6 at k=1 to 249 at k=40, and none repeats a grey of the
            // cube.
            const int level = static_cast<int>(std::lround(255.0 * k / 41));
            colours.push_back(qRgb(level, level, level));
        }
        return colours;
    }();
    return palette;
}

// Maps each pixel to the palette entry with the smallest squared distance in red, green and blue,
// without dithering. For the colour 10, 10, 10, black is at distance 300, grey 6 at 48 and grey 12
// at 12, so the pixel becomes entry 217.
QImage toFixedPalette(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QList<QRgb>& palette = fixedPalette();
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    // Remembers the answer for each colour met, so the search through 256 entries runs once a
    // distinct colour rather than once a pixel.
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte of an RGB32 pixel carries no colour; setting it to opaque keeps equal
            // colours from becoming different keys in the table.
            const QRgb colour = in[x] | 0xff000000u;
            auto found = nearest.constFind(colour);
            if (found == nearest.constEnd()) {
                int best = 0, bestDistance = INT32_MAX;
                for (int i = 0; i < palette.size(); ++i) {
                    const int dr = qRed(colour) - qRed(palette[i]), dg = qGreen(colour) - qGreen(palette[i]),
                              db = qBlue(colour) - qBlue(palette[i]);
                    const int distance = dr * dr + dg * dg + db * db;
                    // The strict comparison lets the lower entry win a tie: 3, 3, 3 is equally far
                    // from black and from grey 6, and becomes entry 0.
                    if (distance < bestDistance) {
                        best = i;
                        bestDistance = distance;
                    }
                }
                found = nearest.insert(colour, static_cast<uchar>(best));
            }
            out[x] = *found;
        }
    }
    indexed.setDotsPerMeterX(3937);
    indexed.setDotsPerMeterY(3937);
    return indexed;
}

// Expects an Indexed8 picture with 256 colours, as toFixedPalette returns it; the rows are read as
// one byte a pixel.
std::string encodePcx(const QImage& indexed)
{
    const int w = indexed.width(), h = indexed.height();
    // Lines are stored with an even number of bytes: a width of 5 becomes 6, a width of 6 stays.
    const int bytesPerLine = (w + 1) / 2 * 2;
    std::string out;
    out += '\x0a'; // maker
    out += '\x05'; // version 5: 256-colour palette at the end
    out += '\x01'; // run-length encoded
    out += '\x08'; // bits per pixel a plane
    le16(out, 0);
    le16(out, 0);
    // The header holds the last column and row rather than the size, so a width of 640 is written
    // as 639.
    le16(out, static_cast<uint32_t>(w - 1));
    le16(out, static_cast<uint32_t>(h - 1));
    le16(out, kDotsPerInch);
    le16(out, kDotsPerInch);
    out.append(48, '\0'); // the 16-colour palette, unused
    out += '\0';
    out += '\x01'; // planes
    le16(out, static_cast<uint32_t>(bytesPerLine));
    le16(out, 1); // colour palette
    le16(out, 0);
    le16(out, 0);
    // Fills the header up to its fixed 128 bytes; 74 are written before this, so a field added
    // above must shorten the filler.
    out.append(54, '\0');
    for (int y = 0; y < h; ++y) {
        std::string line(reinterpret_cast<const char*>(indexed.constScanLine(y)), w);
        line.resize(bytesPerLine, '\0');
        for (std::size_t i = 0; i < line.size();) {
            // Runs are counted within a single line, so none crosses into the next one. A run
            // stops at 63, the largest count that fits in the six bits below the 0xc0 mark.
            std::size_t run = 1;
            while (i + run < line.size() && run < 63 && line[i + run] == line[i])
                ++run;
            const auto value = static_cast<unsigned char>(line[i]);
            // A byte with both top bits set is read as a count, so a single pixel of such a value
            // needs a count of 1 in front. Five pixels of 07 become c5 07, one pixel of c8 becomes
            // c1 c8, and one pixel of 07 stays 07.
            if (run > 1 || value >= 0xc0)
                out += static_cast<char>(0xc0 | run);
            out += line[i];
            i += run;
        }
    }
    // This marker byte announces the palette; with the 768 bytes after it, it forms the last 769
    // bytes of the file, where readers look for it.
    out += '\x0c';
    for (QRgb c : indexed.colorTable()) {
        out += static_cast<char>(qRed(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qBlue(c));
    }
    return out;
}

std::string encodeBmp(const QImage& image, int bits)
{
    std::string pixels, palette;
    if (bits == 8) {
        const QImage indexed = toFixedPalette(image);
        pixels = bottomUpRows(indexed);
        palette = quadPalette(indexed);
    } else {
        pixels = bottomUpRgbRows(image);
    }
    // The pixels start after the 14-byte file header, the 40-byte info header and the palette: at
    // 1078 with 8 bits, and at 54 with 24 bits, where the palette is empty.
    const auto offset = static_cast<uint32_t>(14 + 40 + palette.size());
    std::string out = "BM";
    le32(out, offset + static_cast<uint32_t>(pixels.size()));
    le32(out, 0);
    le32(out, offset);
    return out + infoHeader(image.width(), image.height(), bits, static_cast<uint32_t>(pixels.size())) + palette +
           pixels;
}

// Differs from encodeBmp in its 12-byte header, which has 16-bit sizes, and in palette entries of
// three bytes without the zero. The pixels therefore start at 14 + 12 + 768 = 794, which holds
// just for a table of 256 colours.
std::string encodeOs2Bitmap(const QImage& indexed)
{
    const std::string rows = bottomUpRows(indexed);
    const uint32_t offset = 14 + 12 + 256 * 3;
    std::string out = "BM";
    le32(out, offset + static_cast<uint32_t>(rows.size()));
    le32(out, 0);
    le32(out, offset);
    le32(out, 12); // the core header
    le16(out, static_cast<uint32_t>(indexed.width()));
    le16(out, static_cast<uint32_t>(indexed.height()));
    le16(out, 1);
    le16(out, 8);
    for (QRgb c : indexed.colorTable()) {
        out += static_cast<char>(qBlue(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qRed(c));
    }
    return out + rows;
}

std::string encodePsd(const QImage& indexed)
{
    std::string out = "8BPS";
    be16(out, 1);
    out.append(6, '\0');
    be16(out, 1); // channels
    be32(out, static_cast<uint32_t>(indexed.height()));
    be32(out, static_cast<uint32_t>(indexed.width()));
    be16(out, 8);
    be16(out, 2); // indexed colour
    be32(out, 768);
    const QList<QRgb> table = indexed.colorTable();
    // The palette is stored by channel: 256 reds, then 256 greens, then 256 blues, matching the
    // length of 768 written before it.
    for (int channel = 0; channel < 3; ++channel)
        for (QRgb c : table)
            out += static_cast<char>(channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c));
    be32(out, 0); // image resources
    be32(out, 0); // layers and masks
    be16(out, 0); // raw image data
    // Unlike the bitmaps, the rows run from the top down and carry no padding.
    for (int y = 0; y < indexed.height(); ++y)
        out.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
    return out;
}

namespace {

// The metafile's records: window origin and extent, the picture stretched onto
// them, and the end; largestWords is the size of the largest record in words.
std::string wmfRecords(const QImage& indexed, uint32_t& largestWords)
{
    const int w = indexed.width(), h = indexed.height();
    // The device-independent bitmap the stretch record carries.
    const std::string rows = bottomUpRows(indexed);
    std::string dib = infoHeader(w, h, 8, static_cast<uint32_t>(rows.size())) + quadPalette(indexed);
    dib += rows;

    std::string records;
    // A record's size counts 16-bit words and includes its own 3 words of size and function. The
    // window origin with 4 bytes of parameters is thus 5 words. Parameters must have an even
    // length, which the padded bitmap rows ensure for the picture.
    auto record = [&records](uint16_t function, const std::string& parameters) {
        le32(records, static_cast<uint32_t>(3 + parameters.size() / 2));
        le16(records, function);
        records += parameters;
    };
    std::string org, ext, stretch;
    le16(org, 0);
    le16(org, 0);
    le16(ext, static_cast<uint32_t>(h));
    le16(ext, static_cast<uint32_t>(w));
    record(0x020b, org); // window origin (y, x)
    record(0x020c, ext); // window extent (height, width)
    le32(stretch, 0x00cc0020); // source copy
    le16(stretch, 0); // the colours are RGB values
    for (int v : {h, w, 0, 0, h, w, 0, 0}) // source height, width, y, x; destination the same
        le16(stretch, static_cast<uint32_t>(v));
    stretch += dib;
    // The stretch record carries the palette and the pixels, so it is larger than the other three,
    // and its size can be reported without comparing them.
    largestWords = static_cast<uint32_t>(3 + stretch.size() / 2);
    record(0x0f43, stretch);
    record(0x0000, {}); // end of file

    return records;
}

} // namespace

std::string encodeWmf(const QImage& indexed)
{
    const int w = indexed.width(), h = indexed.height();
    uint32_t stretchWords = 0;
    const std::string records = wmfRecords(indexed, stretchWords);
    std::string out;
    le32(out, 0x9ac6cdd7); // placeable
    le16(out, 0);
    for (int v : {0, 0, w, h})
        le16(out, static_cast<uint32_t>(v));
    le16(out, kDotsPerInch); // logical units an inch
    le32(out, 0);
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words written so far, so it must be
    // computed before it is appended and after the other fields of this first header are in place.
    for (std::size_t i = 0; i < out.size(); i += 2)
        checksum ^= static_cast<uint16_t>(static_cast<unsigned char>(out[i]) | static_cast<unsigned char>(out[i + 1]) << 8);
    le16(out, checksum);
    le16(out, 1); // in memory
    le16(out, 9); // header words
    le16(out, 0x0300);
    // The file size in words covers the 18-byte header and the records, but not the 22 bytes of
    // the placeable header in front.
    le32(out, static_cast<uint32_t>((18 + records.size()) / 2));
    le16(out, 0);
    le32(out, stretchWords);
    le16(out, 0);
    return out + records;
}

std::string encodeEps(const QImage& image, int bits)
{
    const int w = image.width(), h = image.height();
    // Converts pixels to points of 1/72 inch and rounds up so that the box never cuts the picture:
    // 100 pixels give 72 points, and 101 give 72.72, stored as 73.
    const int pointsW = (w * 72 + kDotsPerInch - 1) / kDotsPerInch, pointsH = (h * 72 + kDotsPerInch - 1) / kDotsPerInch;
    char text[512];
    std::snprintf(text, sizeof text,
                  "%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 %d %d\n%%%%Pages: 1\n%%%%EndComments\n"
                  "%%%%Page: 1 1\ngsave\n%d %d scale\n",
                  pointsW, pointsH, pointsW, pointsH);
    std::string out = text;
    static const char* digits = "0123456789abcdef";
    auto hex = [&out](unsigned v) {
        out += digits[(v >> 4) & 15];
        out += digits[v & 15];
    };
    QImage pixels;
    if (bits == 8) {
        pixels = toFixedPalette(image);
        out += "[/Indexed /DeviceRGB 255 <";
        for (QRgb c : pixels.colorTable()) {
            hex(qRed(c));
            hex(qGreen(c));
            hex(qBlue(c));
        }
        out += ">] setcolorspace\n";
    } else {
        pixels = rgbOf(image);
        out += "/DeviceRGB setcolorspace\n";
    }
    // The image matrix turns the picture over, because the rows are sent from the top down while
    // PostScript's y axis points up. The decode range keeps palette indexes as 0 to 255 but brings
    // RGB samples to 0 to 1.
    std::snprintf(text, sizeof text,
                  "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8 /Decode %s\n"
                  "/ImageMatrix [%d 0 0 -%d 0 %d] /DataSource currentfile /ASCIIHexDecode filter >> image\n",
                  w, h, bits == 8 ? "[0 255]" : "[0 1 0 1 0 1]", w, h, h);
    out += text;
    const int rowBytes = bits == 8 ? w : 3 * w;
    for (int y = 0; y < h; ++y) {
        const uchar* row = pixels.constScanLine(y);
        for (int i = 0; i < rowBytes; ++i) {
            hex(row[i]);
            // Breaks after 36 bytes, which is 72 digits, to keep lines short; the hex filter skips
            // white space, so the breaks do not change the data.
            if (i % 36 == 35)
                out += '\n';
        }
        out += '\n';
    }
    // The first sign ends the hex data. This text does not pass through snprintf, so its doubled
    // percent signs are written as they stand.
    out += ">\ngrestore\nshowpage\n%%EOF\n";
    return out;
}

WriteResult writeTiffPages(const std::vector<QImage>& pages, const std::string& path, int bits)
{
    if (bits != 8 && bits != 24)
        return failed(kErrorDepth, "A TIFF picture has 8 or 24 bits per pixel");
    // libtiff writes the file itself: into a temporary file beside the target,
    // renamed over it once every page is written.
    const std::string temporary = path + ".~" + std::to_string(::getpid());
    // The temporary name extends the target's own path, so both lie in one folder and the rename
    // stays within one file system.
    TIFF* tiff = TIFFOpen(temporary.c_str(), "w");
    if (!tiff)
        return failed(kErrorWrite, "The file " + path + " could not be created");
    bool written = true;
    for (std::size_t i = 0; i < pages.size() && written; ++i)
        written = writeTiffPage(tiff, pages[i], bits, static_cast<int>(i), static_cast<int>(pages.size()));
    // Closing comes before the rename, so that what libtiff still holds is written out under the
    // temporary name first.
    TIFFClose(tiff);
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, path, error);
    // A failed page or a failed rename ends the same way: the temporary file is removed, and a
    // picture already at the target stays as it was.
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return failed(kErrorWrite, "The file " + path + " could not be written");
    }
    return {};
}

// Returns an empty string when Qt cannot encode the picture, which writePicture turns into
// kErrorEncode. At 8 bits the result is grey rather than in the fixed palette. A quality factor of
// 2 selects quality 95, and other values give 75.
std::string encodeJpeg(const QImage& image, int bits, int qualityFactor)
{
    // Qt's JPEG writer takes 32-bit pixels as they are, so only depth changes convert.
    const QImage pixels = bits == 8 ? image.convertToFormat(QImage::Format_Grayscale8)
                                    : image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixels.save(&buffer, "JPEG", qualityFactor == 2 ? 95 : 75))
        return {};
    return bytes.toStdString();
}

WriteResult writePicture(const QImage& image, const std::string& path, int format, int bits, int qualityFactor)
{
    if (bits != 8 && bits != 24)
        return failed(kErrorDepth, "A picture has 8 or 24 bits per pixel");
    // These four encoders take an indexed picture and have no 24-bit form, so another depth is
    // refused here before anything is encoded or written.
    const bool eightOnly = format == kPcx || format == kOs2Bmp || format == kPsd || format == kWmf;
    if (eightOnly && bits != 8)
        return failed(kErrorDepth, "This picture format has 8 bits per pixel only");
    switch (format) {
    case kPcx: return save(path, encodePcx(toFixedPalette(image)));
    case kTif: return writeTiffPages({image}, path, bits);
    case kEps: return save(path, encodeEps(image, bits));
    case kPsd: return save(path, encodePsd(toFixedPalette(image)));
    case kBmp: return save(path, encodeBmp(image, bits));
    case kOs2Bmp: return save(path, encodeOs2Bitmap(toFixedPalette(image)));
    case kWmf: return save(path, encodeWmf(toFixedPalette(image)));
    case kJpeg: {
        const std::string bytes = encodeJpeg(image, bits, qualityFactor);
        if (bytes.empty())
            return failed(kErrorEncode, "The picture could not be encoded as JPEG");
        return save(path, bytes);
    }
    default: return failed(kErrorFormat, "There is no picture format " + std::to_string(format));
    }
}

} // namespace platform::image
