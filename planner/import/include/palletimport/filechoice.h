#pragma once
// The four file dialogs of the import: a pallet-program load file, a file to take
// a secondary pack from, an M00-M99 file, and the one-product object file to write.
// Each is true when a file was chosen and leaves the import source unchanged on
// Cancel; the program folder is the current folder again afterwards.

#include <string>

class QWidget;

namespace palletimport {

// Kind 1 offers NLF files, 2 NL2 files, any other both.
bool ChoosePalletLoadFile(QWidget* form, int kind);
bool ChooseSecondaryPackFile(QWidget* form);
bool ChooseMFile(QWidget* form);
bool ChooseObjectFileToSave(QWidget* form);

// The folder the NLF dialogs start in: the sister program's private folder until
// they choose a file, then that file's folder. Kept for the run only.
std::string SourceFolder();
void resetSourceFolder();
// Puts a folder SourceFolder() gave back (an import that is undone).
void setSourceFolder(const std::string& folder);

// How a chosen file is imported, by the last three characters of its name without
// case: "NLF" opened directly, "NL2" and "M00" to "M99" converted first.
enum class SourceKind { Unknown, Nlf, Nl2, MFile };
SourceKind SourceKindOf(const std::string& fileName);

} // namespace palletimport
