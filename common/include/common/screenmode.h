#pragma once
// The screen mode by which every window is laid out: windows are designed for 640
// by 480 pixels and multiplied by ScaleX and ScaleY.

#include <cstdint>
#include <optional>

class QWidget;
class QStatusBar;
class QLineEdit;

namespace common {

struct ScreenLayout {
    int16_t ScreenMode = 0; // 1..8
    int16_t LayoutWidth = 0; // pixels of the mode, less a taskbar that is always shown
    int16_t LayoutHeight = 0;
    int16_t TwipsPerPixelX = 15;
    int16_t TwipsPerPixelY = 15;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    int16_t LayoutBusy = 0;
    int32_t FrameWidth = 0; // twips
    int32_t FrameHeight = 0;
};
ScreenLayout& screenLayout();

struct ModeSize {
    int width;
    int height;
};
// The size of modes 1..8; mode 1 for any other number.
ModeSize modeSize(int mode);

// A screen as the layout sees it: its full geometry and the part left by panels
// (the taskbar), in device-independent pixels.
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};
struct ScreenFacts {
    ScreenRect geometry;
    ScreenRect available;
    double dpiScale = 1.0;
};
ScreenFacts currentScreenFacts(); // the primary QScreen

// The layout for a stored mode (0 when none is stored): pure, so every case can be
// tested without a screen. wroteDefault tells whether mode 2 was picked by width.
ScreenLayout computeScreenLayout(int storedMode, const ScreenFacts& screen, bool* pickedByWidth = nullptr);

// Reads [Resolution] ScreenMode, writes "2" back when it picked mode 2, and fills
// the screen layout.
void InitScreenMode();

bool ModeFillsScreen(const ScreenLayout& layout, const ScreenFacts& screen);
// The panel that takes screen space away (the taskbar): the widest strip between
// the screen's edge and its available part; empty when none.
ScreenRect TaskbarRect(const ScreenFacts& screen);
// 1 bottom, 2 top, 3 left, 4 right; 0 before a layout is chosen.
int16_t GetTaskbarEdge(const ScreenLayout& layout, const ScreenRect& taskbar);
bool TaskbarAlwaysShown(const ScreenFacts& screen);
// Where a large dialog goes so the taskbar does not cover it, when the screen mode
// fills the screen: the top left corner, or just beside a taskbar at the top or
// left edge. Nothing when the mode leaves room.
std::optional<ScreenRect> OriginClearOfTaskbar(const ScreenLayout& layout, const ScreenFacts& screen);
void MoveClearOfTaskbar(QWidget* window);
double GetDpiScale();

// Moves and sizes every child widget that no layout manages, and the window.
// Combo boxes, line edits and spin boxes keep their height; pictures keep their
// size; fonts grow by (x + y) / 2.
void ScaleFormControls(double x, double y, QWidget* window);
void ScaleStatusBar(QStatusBar* bar);

void SelectAllText(QLineEdit* edit);
void CentreOnScreen(QWidget* window);
// The same for any window: its outer size against the screen, halves by whole
// division, never off the top or the left.
void CentreOnScreenLate(QWidget* window);
// Takes close and minimise off the window's title bar.
void TrimSystemMenu(QWidget* window);
// The colours the window's screen shows: 2 to the power of its bits per pixel
// (one colour plane). A widget without a screen counts the primary screen's.
float GetNumColors(const QWidget* window);

} // namespace common
