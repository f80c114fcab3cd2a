#pragma once
// The wizard's main window: a frame whose one document window, the profile
// editor, fills it for the whole run. Closing it ends the program.

#include <QMainWindow>

#include "common/screenmode.h"

class QMdiArea;

namespace shapes {

class CylBottleEditor;

class frmWizardMDI : public QMainWindow {
public:
    explicit frmWizardMDI(QWidget* parent = nullptr);
    ~frmWizardMDI() override;

    // The frame's load: placed, shown, the dictionary opened, the profile editor
    // shown (which starts a new shape of the command line's kind).
    void load();
    CylBottleEditor* editor() const { return m_editor; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_area = nullptr;
    CylBottleEditor* m_editor = nullptr;
};

// Where the frame goes in twips when the screen mode fills the screen: the top
// left corner clear of the taskbar (a taskbar at the top pushes it down, one on
// the left or of no known edge pushes it right); nothing when the mode leaves room.
std::optional<std::pair<int, int>> FrameOriginTwips(const common::ScreenLayout& layout,
                                                    const common::ScreenFacts& screen);

// The frame started by Main: shown, then the program runs on its events.
int StartFrame();

} // namespace shapes
