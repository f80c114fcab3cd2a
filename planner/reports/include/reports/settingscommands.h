#pragma once
// The commands with which the main window and the results window open the
// settings dialogs, each the whole of what its menu entry does.

class QWidget;

namespace reports {

// The printing options from the main window (mode 3); from the results window the
// printing options (1), the export settings (2) and the user text (5).
void ShowSettingsCommand(QWidget* parent, int mode);

// The size of exported pictures (mode 4): true when the user confirmed it, so the
// caller goes on with its copy or export.
bool ShowPictureSizeCommand(QWidget* parent);

// "Setup Print language": the printing settings are loaded, the set-up dialog is
// shown, and the start-up numbering of the print phrases is loaded again so that
// report code never sees the set-up numbering.
void SetupPrintLanguageCommand(QWidget* parent);

} // namespace reports
