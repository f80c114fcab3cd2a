/*
 * Holds one settings object for the whole process, created on first use and resettable for tests.
 */
#include "loadedit/settings.h"

namespace loadedit {

EditorSettings& editorSettings()
{
    static EditorSettings settings;
    return settings;
}

void resetEditorSettingsForTests()
{
    editorSettings() = EditorSettings();
}

} // namespace loadedit
