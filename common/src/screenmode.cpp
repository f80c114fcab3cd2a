/*
 * Chooses a layout size from eight fixed screen modes, takes off the room a taskbar needs, and
 * scales and places windows to suit. InitScreenMode must run first: it feeds the stored mode and
 * the current screen's measurements to computeScreenLayout and keeps the result in one shared
 * ScreenLayout. The status bar and taskbar functions read that shared object, while
 * ScaleFormControls takes its factors from the caller. The calculations work on plain structures,
 * apart from the functions that ask Qt for the screen.
 */
#include "common/screenmode.h"

#include "common/folders.h"
#include "common/pathtable.h"

#include "platform/ini.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace common {
namespace {

// Mode numbers start at 1, so mode n is at index n - 1. Stored settings hold these numbers, so
// changing the order changes what they mean.
constexpr std::array<ModeSize, 8> kModes{{
    {640, 480},
    {800, 600},
    {1024, 768},
    {1152, 864},
    {1280, 768},
    {1280, 1024},
    {1366, 768},
    {1600, 1200},
}};

// The panel that takes screen space away: the widest strip between the screen's
// edge and its available part. Empty when the whole screen is available.
ScreenRect taskbarRect(const ScreenFacts& s)
{
    const ScreenRect& g = s.geometry;
    const ScreenRect& a = s.available;
    int top = a.top - g.top, bottom = g.bottom() - a.bottom();
    int left = a.left - g.left, right = g.right() - a.right();
    // On equal widths the order of the tests below decides: bottom, then top, left and right.
    int widest = std::max({top, bottom, left, right});
    if (widest <= 0)
        return ScreenRect{};
    if (widest == bottom)
        return ScreenRect{g.left, a.bottom(), g.width, bottom};
    if (widest == top)
        return ScreenRect{g.left, g.top, g.width, top};
    if (widest == left)
        return ScreenRect{g.left, g.top, left, g.height};
    return ScreenRect{a.right(), g.top, right, g.height};
}

ScreenRect fromQt(const QRect& r)
{
    // Width and height are passed on because QRect's own right() and bottom() lie one pixel short
    // of left + width and top + height.
    return ScreenRect{r.left(), r.top(), r.width(), r.height()};
}

// Single-line inputs: ScaleFormControls widens these but leaves their height alone.
bool keepsHeight(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w);
}

bool isPicture(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && !label->pixmap().isNull();
}

// A widget whose place a layout manages is left to the layout.
bool managedByLayout(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// A QFont is sized either in points or in pixels, and the unused measure reads as -1. The tests
// find the one in use; pixel sizes are kept at 1 or more.
QFont scaledFont(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    return font;
}

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

ScreenLayout& screenLayout()
{
    static ScreenLayout layout;
    return layout;
}

// A number outside 1 to 8, including 0, gives 640 by 480.
ModeSize modeSize(int mode)
{
    return mode >= 1 && mode <= 8 ? kModes[static_cast<std::size_t>(mode - 1)] : kModes[0];
}

bool TaskbarAlwaysShown(const ScreenFacts& screen)
{
    const ScreenRect& g = screen.geometry;
    const ScreenRect& a = screen.available;
    return g.left != a.left || g.top != a.top || g.width != a.width || g.height != a.height;
}

ScreenRect TaskbarRect(const ScreenFacts& screen) { return taskbarRect(screen); }

// Tells whether the layout is as high as the screen, so that a taskbar would cover part of it.
// Mode 7 always counts as filling. The last test keeps the answer true after computeScreenLayout
// has taken a taskbar off the height, when the two heights no longer agree.
bool ModeFillsScreen(const ScreenLayout& layout, const ScreenFacts& screen)
{
    if (layout.ScreenMode == 0 || layout.LayoutHeight == 0)
        return false;
    double dpi = screen.dpiScale > 0 ? screen.dpiScale : 1.0;
    // Heights are compared in unscaled units: 1080 pixels at a scale of 1.25 give 864, which
    // matches mode 4.
    long h = std::lround(screen.geometry.height / dpi);
    return layout.ScreenMode == 7 || h == layout.LayoutHeight ||
        layout.LayoutHeight < modeSize(layout.ScreenMode).height;
}

// Returns 1 for bottom, 2 for top, 3 for left, 4 for right, and 0 for a layout without size. A bar
// narrower than the layout counts as vertical. For 1024 by 768, a bar 1024 wide that ends at 768
// gives 1, and a bar 40 wide at the left edge gives 3.
int16_t GetTaskbarEdge(const ScreenLayout& layout, const ScreenRect& taskbar)
{
    if (layout.LayoutWidth == 0 && layout.LayoutHeight == 0)
        return 0;
    if (taskbar.width < layout.LayoutWidth)
        return taskbar.right() < layout.LayoutWidth ? 3 : 4;
    return taskbar.bottom() < layout.LayoutHeight ? 2 : 1;
}

// Stored mode 0 means choose by width: 800 or more gives mode 2, less gives mode 1. Other numbers
// outside 1 to 8 become 1. For 0 on a 1024 by 768 screen the layout is 800 by 600, both scales are
// 1.25 and the frame is 12000 by 9000. pickedByWidth may be null, and is set true only when mode 2
// was chosen this way.
ScreenLayout computeScreenLayout(int storedMode, const ScreenFacts& screen, bool* pickedByWidth)
{
    ScreenLayout layout;
    int mode = storedMode;
    if (pickedByWidth)
        *pickedByWidth = false;
    if (mode < 0 || mode > 8)
        mode = 1;
    if (mode == 0) {
        bool wide = screen.geometry.width >= 800;
        mode = wide ? 2 : 1;
        if (pickedByWidth)
            *pickedByWidth = wide;
    }
    ModeSize size = modeSize(mode);
    layout.ScreenMode = static_cast<int16_t>(mode);
    layout.LayoutWidth = static_cast<int16_t>(size.width);
    layout.LayoutHeight = static_cast<int16_t>(size.height);
    // The mode's full size must be in place before this test, and the scales must be worked out
    // after it. For 1024 by 768 with a 30-pixel bar at the bottom, the height becomes 738 and
    // ScaleY 1.5375.
    if (ModeFillsScreen(layout, screen) && TaskbarAlwaysShown(screen)) {
        ScreenRect bar = taskbarRect(screen);
        int16_t edge = GetTaskbarEdge(layout, bar);
        if (edge == 1 || edge == 2)
            layout.LayoutHeight = static_cast<int16_t>(layout.LayoutHeight - bar.height);
        else
            layout.LayoutWidth = static_cast<int16_t>(layout.LayoutWidth - bar.width);
    }
    layout.ScaleX = layout.LayoutWidth / 640.0f;
    layout.ScaleY = layout.LayoutHeight / 480.0f;
    layout.FrameWidth = layout.LayoutWidth * 15;
    layout.FrameHeight = layout.LayoutHeight * 15;
    layout.LayoutBusy = 0;
    return layout;
}

// 96 dots per inch count as 1, and the result is rounded to two decimals: 120 gives 1.25. Without
// a screen it is 1.
double GetDpiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    return std::round(screen->logicalDotsPerInchX() / 96.0 * 100.0) / 100.0;
}

ScreenFacts currentScreenFacts()
{
    ScreenFacts facts;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        facts.geometry = fromQt(screen->geometry());
        facts.available = fromQt(screen->availableGeometry());
    }
    facts.dpiScale = GetDpiScale();
    return facts;
}

void InitScreenMode()
{
    const std::string& settings = pathTable().UserSettingsPath;
    int stored =
        settings.empty() ? 0 : static_cast<int>(platform::ini::getInt(settings, "Resolution", "ScreenMode", 0));
    bool pickedByWidth = false;
    screenLayout() = computeScreenLayout(stored, currentScreenFacts(), &pickedByWidth);
    // Storing the 2 makes the choice last, as the next start reads it as a fixed mode. The file
    // must already exist, so no settings file is created just for this. A choice of mode 1 is not
    // stored and is made afresh at the next start.
    if (pickedByWidth && fileExists(settings))
        platform::ini::writeString(settings, "Resolution", "ScreenMode", "2");
}

// Scales from the current geometry, so a second call scales the window again. Fonts grow by the
// mean of both factors. Child windows and widgets placed by their parent's layout are skipped.
void ScaleFormControls(double x, double y, QWidget* window)
{
    if (!window)
        return;
    const double fontFactor = (x + y) / 2.0;
    // Fonts are read before any is changed: a child that inherits its parent's font
    // would otherwise grow twice.
    std::vector<std::pair<QWidget*, QFont>> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isWindow() && !managedByLayout(w))
            controls.emplace_back(w, w->font());
    }
    for (auto& [w, font] : controls) {
        QRect g = w->geometry();
        // Pictures are moved but keep their size.
        if (isPicture(w))
            w->move(scaled(g.left(), x), scaled(g.top(), y));
        else if (keepsHeight(w))
            w->setGeometry(scaled(g.left(), x), scaled(g.top(), y), scaled(g.width(), x), g.height());
        else
            w->setGeometry(scaled(g.left(), x), scaled(g.top(), y), scaled(g.width(), x), scaled(g.height(), y));
        w->setFont(scaledFont(font, fontFactor));
    }
    // A minimized or maximized window keeps its size, though its controls have been scaled.
    if (!window->isMinimized() && !window->isMaximized())
        window->resize(scaled(window->width(), x), scaled(window->height(), y));
}

void ScaleStatusBar(QStatusBar* bar)
{
    if (!bar)
        return;
    const ScreenLayout& layout = screenLayout();
    for (QWidget* panel : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Panels without a minimum width are left alone. The new minimum replaces the old one, so
        // calling this twice on a bar scales it twice.
        if (panel->minimumWidth() > 0)
            panel->setMinimumWidth(scaled(panel->minimumWidth(), layout.ScaleX));
    }
    bar->setFont(scaledFont(bar->font(), layout.ScaleY));
    bar->raise();
}

// Only left and top of the result carry meaning. A bar at the top moves the origin below it, one
// at the left moves it beside it, and at the bottom or right the origin stays at 0, 0. No result
// means the layout does not fill the screen and the window need not move.
std::optional<ScreenRect> OriginClearOfTaskbar(const ScreenLayout& layout, const ScreenFacts& screen)
{
    if (!ModeFillsScreen(layout, screen))
        return std::nullopt;
    const ScreenRect bar = taskbarRect(screen);
    switch (GetTaskbarEdge(layout, bar)) {
    case 2: return ScreenRect{0, bar.height, 0, 0};
    case 3: return ScreenRect{bar.width, 0, 0, 0};
    default: return ScreenRect{0, 0, 0, 0};
    }
}

void MoveClearOfTaskbar(QWidget* window)
{
    if (!window)
        return;
    if (const auto origin = OriginClearOfTaskbar(screenLayout(), currentScreenFacts()))
        window->move(origin->left, origin->top);
}

void SelectAllText(QLineEdit* edit)
{
    if (edit)
        edit->selectAll();
}

void CentreOnScreen(QWidget* window)
{
    if (!window || window->isMinimized() || window->isMaximized())
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect s = screen->geometry();
    QSize size = window->frameGeometry().size();
    // The frame is included in the size. The lower limit of 0 keeps the top left corner in view: a
    // window 900 wide on an 800 screen would otherwise start at -50.
    window->move(std::max(0, (s.width() - size.width()) / 2), std::max(0, (s.height() - size.height()) / 2));
}

void CentreOnScreenLate(QWidget* window)
{
    CentreOnScreen(window);
}

void TrimSystemMenu(QWidget* window)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Qt hides a visible window when its flags change, so call this before the window is shown or
    // show it again afterwards.
    window->setWindowFlags(flags);
}

float GetNumColors(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 0;
    // Two to the power of the colour depth: 24 bits give 16777216, and no screen gives 1.
    return std::ldexp(1.0f, depth);
}

} // namespace common
