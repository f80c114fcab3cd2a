#pragma once
// The Export menu's solution text commands. The commands that pair a picture
// with the text come with the picture export.

#include <cstdint>
#include <string>

class QLabel;
class QWidget;

namespace reports {

struct ExportName;

// The folder and name a command proposes the first time: those of the last
// export file when it has a ".", the name up to its first "."; else the user's
// private folder and the analysis' name (none for an analysis never saved).
// A command that exported before keeps its own.
void ProposeExportName(ExportName& remembered);

// The save dialog of an export command over its remembered folder and name:
// the chosen path, or "" when cancelled.
std::string AskExportFile(const ExportName& remembered, int filterPhrase, const char* pattern, int titlePhrase,
                          const char* extension);

// "Solution Info" / "ASCII": asks where, collects the current container and
// writes the text in the form of the export settings. True when written.
bool ExportSolutionInfoText();

// The text that goes with an exported picture: in the picture's folder, named
// like it with ".txt" in place of its last four characters, in the form of the
// export settings, from the current container. The export file path becomes the
// text's. True when written.
bool WriteTextBesidePicture(const std::string& picturePath);

// "Diagram + Ascii" (kind 1) and "Report + Ascii" / "Current Load" (kind 2): the
// picture through the picture chooser, then its text beside it. False when the
// chooser was cancelled.
bool ExportPictureWithText(int16_t kind);

// The export state's with-text switch: while set, a diagram picture of the Export
// menu also writes its text beside it. Cleared when the results window starts.
bool& ExportWithText();
// "Single + Ascii": from now on each diagram exported gets its text beside it.
void ExportEachDiagramWithText();

// "Report + Ascii" / "Full Order": one report-page picture per container beside
// the chosen file and the whole order as INI form in it, each container naming
// its picture. False when the dialog was cancelled.
bool ExportFullOrderWithText();

// The preview window's export button: the previewed page as a picture, the
// window disabled and its status panel telling so meanwhile.
void ExportPreviewPicture(QWidget* preview, QLabel* statusPanel);

} // namespace reports
