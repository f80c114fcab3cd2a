// The picture writers: the formats of our own byte by byte on a small fixture,
// and every format read back with its size and depth.
#include "platform/imagewriter.h"

#include <testsupport/scratchfolder.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <string>

namespace {

using namespace platform::image;

// White, black, red / green, blue, yellow: all six are entries of the fixed
// palette, at 215, 0, 180 / 30, 5, 210.
QImage fixture()
{
    // A width of three makes row padding visible: 3 bytes grow to 4 at 8 bits, and 9 grow to 12 at
    // 24 bits. Two differing rows show whether a format stores them top-down or bottom-up.
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)},
                               {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, pixels[y][x]);
    return image;
}

// Builds binary text from integers, so values above 127 need no casts at the call and zero bytes
// are kept, which a plain string literal would end at. Only the low eight bits of a value survive.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Low byte first: 1078 is 0x0436 and becomes 36 04.
std::string le16(int v)
{
    return bytes({v & 0xff, (v >> 8) & 0xff});
}
// Joins two 16-bit halves, low half first, so 1086 becomes 3e 04 00 00.
std::string le32(uint32_t v)
{
    return le16(static_cast<int>(v & 0xffff)) + le16(static_cast<int>(v >> 16));
}

// The palette as the bitmap formats store it, blue first; padded with a fourth
// byte when asked.
std::string bgrPalette(bool fourBytes)
{
    std::string out;
    for (QRgb c : fixedPalette()) {
        out += bytes({qBlue(c), qGreen(c), qRed(c)});
        if (fourBytes)
            out += '\0';
    }
    return out;
}

// Bottom-up rows, each padded to four bytes.
const std::string kRows = bytes({30, 5, 210, 0, 215, 0, 180, 0});

// A file that cannot be opened comes back as an empty string, which then fails the caller's
// comparison.
std::string readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Gives each test its own folder, so the file names used by different tests cannot collide.
class ImageWriter : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_folder.path().string() + "/" + name; }
    testsupport::ScratchFolder m_folder{"cv-imagewriter"};
};

// Pins the palette positions that the byte-exact tests below rely on. Only three bytes of a scan
// line are compared, because QImage pads its lines to four.
TEST_F(ImageWriter, FixedPaletteHoldsExactBlackAndWhite)
{
    const QList<QRgb>& palette = fixedPalette();

    ASSERT_EQ(palette.size(), 256);
    EXPECT_EQ(palette[0], qRgb(0, 0, 0));
    EXPECT_EQ(palette[215], qRgb(255, 255, 255));
    const QImage indexed = toFixedPalette(fixture());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(indexed.constScanLine(0)), 3), bytes({215, 0, 180}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(indexed.constScanLine(1)), 3), bytes({30, 5, 210}));
}

// Compares whole files, so a wrong size field, offset, row order or padding byte shows up.
TEST_F(ImageWriter, WindowsBitmapsEqualTheirHandWrittenBytes)
{
    ASSERT_TRUE(writePicture(fixture(), path("eight.bmp"), kBmp, 8).ok());
    ASSERT_TRUE(writePicture(fixture(), path("full.bmp"), kBmp, 24).ok());

    const std::string eight = readFile(path("eight.bmp"));
    // The sizes follow from the layout: pixels start at 14 + 40 + 256 * 4 = 1078, and two padded
    // rows of 4 bytes bring the file to 1086.
    const std::string info8 = le32(40) + le32(3) + le32(2) + le16(1) + le16(8) + le32(0) + le32(8) + le32(3937) +
                              le32(3937) + le32(256) + le32(256);
    EXPECT_EQ(eight, "BM" + le32(1086) + le32(0) + le32(1078) + info8 + bgrPalette(true) + kRows);
    const std::string full = readFile(path("full.bmp"));
    // The bottom row comes first, and colours are stored blue, green, red: green, blue, yellow,
    // then white, black, red. Each row is 9 bytes plus 3 of padding, so the file has 54 + 24 = 78
    // bytes.
    const std::string rows24 = bytes({0, 255, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0}) +
                               bytes({255, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0});
    const std::string info24 = le32(40) + le32(3) + le32(2) + le16(1) + le16(24) + le32(0) + le32(24) + le32(3937) +
                               le32(3937) + le32(0) + le32(0);
    EXPECT_EQ(full, "BM" + le32(78) + le32(0) + le32(54) + info24 + rows24);
}

// The header is 12 bytes with 16-bit width and height, and palette entries have no fourth byte:
// pixels start at 14 + 12 + 768 = 794 and the file ends at 802.
TEST_F(ImageWriter, Os2BitmapHasTheCoreHeaderAndThreeBytePalette)
{
    ASSERT_TRUE(writePicture(fixture(), path("os2.bmp"), kOs2Bmp, 8).ok());

    EXPECT_EQ(readFile(path("os2.bmp")), "BM" + le32(802) + le32(0) + le32(794) + le32(12) + le16(3) + le16(2) +
                                             le16(1) + le16(8) + bgrPalette(false) + kRows);
}

TEST_F(ImageWriter, PcxRunsStopAtTheLineAndEscapeHighBytes)
{
    ASSERT_TRUE(writePicture(fixture(), path("fixture.pcx"), kPcx, 8).ok());

    // The corners are inclusive, so a 3 by 2 picture ends at 2, 1.
    std::string header = bytes({0x0a, 5, 1, 8}) + le16(0) + le16(0) + le16(2) + le16(1) + le16(100) + le16(100);
    // The line length is 4, not 3, as lines are padded to an even number of bytes. The closing
    // zeros fill the header to 128 bytes.
    header += std::string(48, '\0') + bytes({0, 1}) + le16(4) + le16(1) + le16(0) + le16(0) + std::string(54, '\0');
    // 215 and 210 are above 0xbf, so they are written as runs of one.
    const std::string data = bytes({0xc1, 215, 0, 180, 0, 30, 5, 0xc1, 210, 0});
    // A marker byte precedes the palette at the end of the file, and the colours are stored red
    // first here, unlike in the bitmaps.
    std::string palette = "\x0c";
    for (QRgb c : fixedPalette())
        palette += bytes({qRed(c), qGreen(c), qBlue(c)});
    EXPECT_EQ(readFile(path("fixture.pcx")), header + data + palette);
}

// A run keeps its count in the low six bits, so 63 is the longest. A hundred black pixels
// therefore become a run of 63 and one of 37, both of index 0, straight after the 128-byte header.
TEST_F(ImageWriter, PcxRunsAreCutAtSixtyThree)
{
    QImage wide(100, 1, QImage::Format_RGB32);
    wide.fill(Qt::black);

    const std::string pcx = encodePcx(toFixedPalette(wide));

    EXPECT_EQ(pcx.substr(128, 4), bytes({0xc0 | 63, 0, 0xc0 | 37, 0}));
}

// Checks the fields that depend on picture size or on other fields, where a wrong sum would make
// readers reject the file.
TEST_F(ImageWriter, PsdAndWmfHeadersCarryTheirSizesAndChecksum)
{
    const QImage indexed = toFixedPalette(fixture());

    const std::string psd = encodePsd(indexed);
    // This format stores the high byte first and puts the height, 2, before the width, 3.
    EXPECT_EQ(psd.substr(0, 26), "8BPS" + bytes({0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 8, 0, 2}));
    EXPECT_EQ(psd.substr(26, 4), bytes({0, 0, 3, 0}));
    // In order: header, palette length, 768 palette bytes, two empty sections' lengths, the
    // compression word and six pixels. The pixels are top-down and unpadded, as the next check
    // shows.
    EXPECT_EQ(psd.size(), 26u + 4 + 768 + 4 + 4 + 2 + 6);
    EXPECT_EQ(psd.substr(psd.size() - 6), bytes({215, 0, 180, 30, 5, 210}));

    const std::string wmf = encodeWmf(indexed);
    EXPECT_EQ(wmf.substr(0, 4), le32(0x9ac6cdd7));
    EXPECT_EQ(wmf.substr(6, 10), le16(0) + le16(0) + le16(3) + le16(2) + le16(100));
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it. The casts to unsigned
    // char keep bytes above 127 from spreading their sign bit into the high byte.
    for (int i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(static_cast<unsigned char>(wmf[i]) | static_cast<unsigned char>(wmf[i + 1]) << 8);
    EXPECT_EQ(wmf.substr(20, 2), le16(checksum));
    const std::string dib = le32(40);
    const uint32_t dibSize = 40 + 1024 + 8;
    // Record sizes are counted in 16-bit words: 3 for the record's own size and function fields,
    // then (22 + 1072) / 2 = 547 for parameters and bitmap, 550 in all.
    const uint32_t stretchWords = 3 + (4 + 2 + 16 + dibSize) / 2;
    EXPECT_EQ(wmf.substr(22, 6), le16(1) + le16(9) + le16(0x300));
    // The total leaves out the 22-byte leading header, which is not part of the metafile proper.
    EXPECT_EQ(wmf.substr(28, 4), le32(static_cast<uint32_t>((wmf.size() - 22) / 2)));
    EXPECT_EQ(wmf.substr(34, 4), le32(stretchWords));
    // The picture record starts at byte 60, after the 22-byte and 18-byte headers and two records
    // of 10 bytes.
    const std::size_t stretch = 22 + 18 + 10 + 10;
    EXPECT_EQ(wmf.substr(stretch, 6), le32(stretchWords) + le16(0x0f43));
    EXPECT_EQ(wmf.substr(wmf.size() - 6), le32(3) + le16(0));
}

TEST_F(ImageWriter, EpsHoldsItsBoundingBoxAndImageSize)
{
    QImage page(640, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);

    const std::string eps = encodeEps(page, 8);

    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    // The box is in points at 72 for 100 pixels: 1000 pixels give 720, and 640 give 460.8, which
    // becomes 461. The image itself keeps its pixel size.
    EXPECT_NE(eps.find("%%BoundingBox: 0 0 461 720\n"), std::string::npos);
    EXPECT_NE(eps.find("/Width 640 /Height 1000"), std::string::npos);
}

// Writes one page in every listed format; where Qt has no reader, marked by depth 0, only the
// success of the write is checked.
TEST_F(ImageWriter, EveryFormatReadsBackWithItsSizeAndDepth)
{
    QImage page(64, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    struct Case {
        int format;
        const char* name;
        int bits;
        int depth; // read back by Qt, 0: Qt cannot read the format
    };
    const Case cases[] = {{kPcx, "a.pcx", 8, 0},       {kTif, "a.tif", 8, 0},    {kEps, "a.eps", 8, 0},
                          {kPsd, "a.psd", 8, 0},       {kBmp, "a.bmp", 8, 8},    {kOs2Bmp, "b.bmp", 8, 8},
                          {kWmf, "a.wmf", 8, 0},       {kJpeg, "a.jpg", 24, 32}, {kJpeg, "g.jpg", 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        ASSERT_TRUE(writePicture(page, path(c.name), c.format, c.bits, 2).ok());

        if (c.depth == 0)
            continue;
        QImageReader reader(QString::fromStdString(path(c.name)));
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), page.size());
        EXPECT_EQ(back.depth(), c.depth);
        // A depth of 8 could also mean a colour palette, so the grey JPEG is checked for being
        // grey as well.
        if (c.format == kJpeg && c.bits == 8) {
            EXPECT_TRUE(back.isGrayscale());
        }
    }
}

TEST_F(ImageWriter, TiffPagesReadBackWithTheirPalette)
{
    ASSERT_TRUE(writeTiffPages({fixture(), fixture(), fixture()}, path("pages.tif"), 8).ok());

    TIFF* tiff = TIFFOpen(path("pages.tif").c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    // Each page of a TIFF is a directory of its own, so three pictures must give three. The tags
    // and rows below are read from the first, which TIFFOpen makes current.
    EXPECT_EQ(TIFFNumberOfDirectories(tiff), 3);
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, photometric = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(photometric, PHOTOMETRIC_PALETTE);
    // TIFFReadScanline fills a whole line, so the buffer must hold width times one byte.
    uint8_t row[3] = {};
    TIFFReadScanline(tiff, row, 0, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(row), 3), bytes({215, 0, 180}));
    TIFFReadScanline(tiff, row, 1, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(row), 3), bytes({30, 5, 210}));
    TIFFClose(tiff);
}

// An unknown format, a depth the format does not take and a missing folder have to be told apart
// by their error codes. Both writers are tried on the missing folder.
TEST_F(ImageWriter, RefusedWritesSayWhyAndLeaveNoFile)
{
    const WriteResult badFormat = writePicture(fixture(), path("x.xyz"), 9, 8);
    const WriteResult badDepth = writePicture(fixture(), path("x.pcx"), kPcx, 24);
    const WriteResult noFolder = writePicture(fixture(), path("missing/x.bmp"), kBmp, 8);
    const WriteResult noTiff = writeTiffPages({fixture()}, path("missing/x.tif"), 8);

    EXPECT_EQ(badFormat.error, kErrorFormat);
    EXPECT_EQ(badDepth.error, kErrorDepth);
    EXPECT_EQ(noFolder.error, kErrorWrite);
    EXPECT_EQ(noTiff.error, kErrorWrite);
    EXPECT_FALSE(noFolder.text.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("x.pcx"))));
}

} // namespace
