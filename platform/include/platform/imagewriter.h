#pragma once
// Pictures written to files in the eight formats of the picture exports, with 8
// or 24 bits per pixel. 8-bit pictures take one fixed palette with exact black
// and white, each colour mapped to its nearest entry without dithering, so the
// same picture always gives the same bytes. Every file is written whole or not
// at all (a temporary file renamed over the target).

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

namespace platform::image {

// The formats by their number in the export menus.
enum PictureFormat : int {
    kPcx = 1,
    kTif = 2,
    kEps = 3,
    kPsd = 4,
    kBmp = 5,
    kOs2Bmp = 6,
    kWmf = 7,
    kJpeg = 8,
};

// Error 0 is success; otherwise a number and a text for the user.
struct WriteResult {
    int error = 0;
    std::string text;
    bool ok() const { return error == 0; }
};
constexpr int kErrorFormat = 1; // no such format
constexpr int kErrorDepth = 2; // the format has no such bit depth
constexpr int kErrorEncode = 3; // the picture could not be encoded
constexpr int kErrorWrite = 4; // the file could not be written

// Writes the picture as format with bits 8 or 24 (JPEG through Qt, TIFF through
// libtiff); quality factor 2 makes a
// JPEG of quality 95 (any other factor 75). An 8-bit JPEG is greyscale, since
// JPEG has no palette. PCX, OS/2 bitmap, PSD and WMF are 8-bit only.
WriteResult writePicture(const QImage& image, const std::string& path, int format, int bits, int qualityFactor = 0);
// The pages as one TIFF file, a page each, in 8 bits (palette) or 24 bits.
WriteResult writeTiffPages(const std::vector<QImage>& pages, const std::string& path, int bits);

// The fixed palette: a 6 x 6 x 6 colour cube (black at 0, white at 215) and 40
// greys.
const QList<QRgb>& fixedPalette();
// The picture in Indexed8 over the fixed palette.
QImage toFixedPalette(const QImage& image);

// The file bytes of the formats written by our own encoders, from an Indexed8
// picture over the fixed palette. Windows bitmaps are ours too: Qt's writer
// copies a picture's row padding as it finds it, so its bytes vary.
std::string encodeBmp(const QImage& image, int bits);
std::string encodePcx(const QImage& indexed);
std::string encodeOs2Bitmap(const QImage& indexed);
std::string encodePsd(const QImage& indexed);
std::string encodeWmf(const QImage& indexed);
// From any picture; 8 bits write the palette's colours, 24 the picture's.
std::string encodeEps(const QImage& image, int bits);
// The JPEG bytes writePicture writes for bits 8 or 24 and the quality factor;
// empty when the picture cannot be encoded.
std::string encodeJpeg(const QImage& image, int bits, int qualityFactor);

} // namespace platform::image
