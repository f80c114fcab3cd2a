#pragma once
// What the editor makes program-wide: the regional decimal sign, the command
// line's unit switches and the profile INI. The shell fills it at start; tests
// reset it.

#include <string>

namespace loadedit {

struct EditorSettings {
    char DecimalSign = '.';
    bool ForceEnglish = false;
    bool ForceMetric = false;
    std::string ProfileFilePath; // child files are looked for next to it first
};

EditorSettings& editorSettings();
void resetEditorSettingsForTests();

} // namespace loadedit
