#pragma once
// The shape template file (".nsf"): an INI text in a fixed section and key order
// that the main program reads back as a shape script. Lengths of the profile are
// stored as parts of a reference length: a stored number above 100 is parts per
// million, up to 100 percent.

#include <string>
#include <string_view>

namespace shapes {

constexpr int kPhraseKindMismatch = 7852;  // the file is a template of another kind
constexpr int kPhraseSaveFailed = 7897;    // the template could not be saved

// A number as the template files write it: a leading blank for zero and positive
// values, "-" for negative ones, "." as decimal sign, no grouping, up to 15
// significant digits without trailing zeros, no leading zero below 1 (" .5").
std::string FormatStoredNumber(double value);

// v of r in parts per million, halves to even; 0 when v or r is 0; 10000 (1 %)
// when v is below 1 % of r (negative values too).
long ToPartsPerMillion(double value, double reference);
// s x r / 1000000 when s > 100, else s x r / 100.
double FromStoredLength(double stored, double reference);
// FromStoredLength of the leading number of the first length characters of text
// ("." as the decimal sign; " .5" and " 0.5" alike).
double ReadStoredLength(std::string_view text, int length, double reference);

// The whole file the writer saves for the shape model as it stands (CRLF line
// ends, no blank lines). A tray's or case's face values are fetched from the
// kernel outer, which leaves FaceHeights and FaceWidths holding face 5's.
std::string ComposeShapeFile();

// Saves the model into ShapeFile, atomically: either the whole new file or the
// old one stays. A file of another kind is refused with phrase 7852, a failed
// save with phrase 7897 (both in the status bar); on either ShapeFile goes back
// to LastShapeFile. True when saved.
bool WriteShapeFile();

// [Object] Sections, Type and, when present, DimX, DimY, DimZ of ShapeFile.
// A section count outside 0..12 reads as 0.
void ReadShapeHeader();
// The whole of ShapeFile into the model; a tray or case also into MainOuter
// (made in PreviewLoad when there is none), face by face.
void ReadShapeFile();

} // namespace shapes
