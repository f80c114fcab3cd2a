#pragma once
// The face editor of the V-tray and the cut-away case: one face at a time, its
// heights and widths in millimetres, the kernel outer MainOuter kept up to date
// after every accepted change, a flat picture of the face and a 3-D view.

#include <array>
#include <functional>
#include <string>

#include <QDialog>
#include <QImage>

#include "scenecore/gk.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace shapes {

class VTrayCutAway : public QDialog {
public:
    explicit VTrayCutAway(QWidget* parent = nullptr);
    ~VTrayCutAway() override;

    // The window's loading, in its eight steps.
    void load();

    void RegenerateShape();
    void Repaint();
    void RepaintPicFace();
    // The status rules of the model, on panel 1 of sbarTray while the wizard
    // was started for a tray or a case, else on the profile editor's status bar.
    void ShowHelpPhrase(int16_t phrase);
    void ShowErrorPhrase(int16_t phrase);

    void selectFace(int face);
    // A value box's focus handling (also run by its focus events); i is the
    // box's index in its row.
    void heightEntered(int i);
    void heightLeft(int i);
    void widthEntered(int i);
    void widthLeft(int i);
    void nameLeft();
    void matchFace();
    void closeCutAway();
    void pickFaceColour();
    void pickGroupColour();
    void numberOfThicknesses();
    void save();
    void saveAs();
    void helpItem(int item);

    QLineEdit* heightBox(int i) const { return m_heights[i]; }
    QLineEdit* widthBox(int i) const { return m_widths[i]; }
    QLineEdit* nameBox() const { return m_name; }
    QToolButton* faceButton(int face) const { return m_faces[face]; }
    QToolButton* viewButton(int k) const { return m_views[k]; }
    QLabel* label(const char* name) const;
    QPushButton* faceColourButton() const { return m_faceColour; }
    QPushButton* groupColourButton() const { return m_groupColour; }
    QPushButton* matchFaceButton() const { return m_matchFace; }
    QAction* action(const char* name) const;
    QLabel* statusPanel(int panel) const { return m_panels[panel - 1]; }
    const QImage& facePicture() const { return m_faceImage; }
    const QImage& viewPicture() const { return m_viewImage; }
    QLabel* picFace() const { return m_picFace; }
    QLabel* picView() const { return m_picView; }
    double faceWidth() const { return m_faceWidth; }
    double faceHeight() const { return m_faceHeight; }
    // The box carrying the edit marker; none when no box does.
    QLineEdit* markedBox() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool lockedOut(QLineEdit* box) const;
    void mark(QLineEdit* box, QWidget* panel, bool on);
    void focusBack(QLineEdit* box);
    // The constructor's steps.
    void buildMenus();
    void buildBody();
    void takeStatusText();
    void readFace();
    void setFaceSize();
    void fillBoxes(int decimals4Pattern);
    void showFaceButtons();
    void layOutKind();
    void updateCaption();
    void releaseOuter();

    bool m_loading = true;
    double m_faceWidth = 0, m_faceHeight = 0;
    std::array<QLineEdit*, 6> m_heights{};
    std::array<QLineEdit*, 5> m_widths{};
    std::array<QToolButton*, 6> m_faces{};
    std::array<QToolButton*, 10> m_views{};
    std::array<QLabel*, 5> m_panels{};
    QWidget* m_heightPanel = nullptr;
    QWidget* m_widthPanel = nullptr;
    QWidget* m_viewPanel = nullptr;
    QWidget* m_namePanel = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_picFace = nullptr;
    QLabel* m_picView = nullptr;
    QPushButton* m_faceColour = nullptr;
    QPushButton* m_groupColour = nullptr;
    QPushButton* m_matchFace = nullptr;
    QMenuBar* m_menus = nullptr;
    QStatusBar* m_status = nullptr;
    QImage m_faceImage, m_viewImage;
    std::function<void(const std::string&)> m_previousSink;
};

// Shows the face editor modally (common::runModal).
void ShowFaceEditor(QWidget* parent);

// Where the profile editor's caption goes when the face editor saves (the editor
// installs it); and a look at each 3-D view's context just before it is deleted
// (tests).
void setEditorCaptionSink(std::function<void(const std::string&)> sink);
void setViewContextObserver(std::function<void(GkHandle)> observer);

// The ten view buttons' projection, orientation and face labels.
struct ViewSetting {
    int16_t projection, orientation;
    const char* label1;
    const char* label2;
};
const std::array<ViewSetting, 10>& viewSettings();
// The picture strip of 14 cells whose first ten the view buttons show.
QImage viewButtonStrip(int cell);

// The preview load drawn into image (white first) through a context of its own:
// 15-pixel margins, MainOuter as focus and frame, the view's projection and
// orientation (the kernel's defaults without one), its two face labels when asked.
void DrawPreview(QImage& image, const ViewSetting* view, bool withLabels);
// The same into a new image of the picture's size, by the first pressed of the
// ten view buttons; the picture then shows it.
void RepaintView(QLabel* picture, QImage& image, const std::array<QToolButton*, 10>& buttons, bool withLabels);

} // namespace shapes
