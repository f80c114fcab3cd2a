#pragma once
// Saving the results window's solution: the file it goes to (asked for once and
// remembered for the next save), the kernel file written with the window's state
// in it, and the two alerts that ask before saving and before closing unsaved.

#include <cstdint>
#include <string>

class QWidget;

namespace results {

class SolutionFile {
public:
    // Asks for the solution file (an .nlf), offering the one last chosen, else
    // the file the solution came from, else the user's database folder. -1 when
    // chosen (the path table's load file then names it), 0 when cancelled.
    int16_t askName(QWidget* parent);

private:
    std::string m_folder;
    std::string m_name;
};

// Writes the window's state of pictures into the load and saves the kernel file
// under the solution's path (replaced whole or not at all). False when the save
// failed; the user was told its path.
bool SaveSolutionKernelFile();

// The alert before a save: -1 go on (the user turned it off, or chose its OK,
// the choice whether to show it again remembered), 0 do not save.
int16_t AskSaveConfirmation();
// The alert on closing a changed solution: 1 save and close, 2 close without
// saving, 3 stay open. Turned off by the user, it closes without saving.
int16_t AskSaveOnClose();
// Shows the close alert (1) or the save alert (2) again from now on.
void RestoreSolutionAlert(int index);

} // namespace results
