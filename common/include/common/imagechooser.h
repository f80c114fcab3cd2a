#pragma once
// The chooser of 3-D images (image-wrap files, "*.DSH" in the image folder) that
// every window attaching one to a kernel outer goes through: the product dialog,
// the vehicle tab, the arrangement wizard and the results window.
//
// ShowImageWrapChooser(outer) shows frmAddDSH modally (through runModal, so tests
// drive it). Afterwards DialogFlag() is -1 when nothing was attached (Cancel, OK
// without a selection, no outer) and 0 when the chosen image was attached; the
// caller redraws what shows the outer unless it is -1. Previews only ever touch
// clones, so a cancelled chooser leaves the outer as it found it.

#include <string>
#include <vector>

#include <QDialog>

#include <scenecore/gk.h>

#include "common/colours.h"

class QImage;
class QLabel;
class QListWidget;
class QPushButton;

namespace common {

void ShowImageWrapChooser(GkHandle outer, QWidget* parent = nullptr);
// The outer of the last ShowImageWrapChooser call.
GkHandle ImageChooserOuter();

// The image-wrap files of the folder, upper-cased and sorted.
std::vector<std::string> ImageWrapNames(const std::string& folder);

// Writes a look taken by GetFaceColours back to the outer: the face colours, the
// face style and the image file (none removes the image). Only what differs from
// the outer's present look is written, so an unchanged outer stays unchanged.
void SetImageColours(GkHandle outer, const FaceAppearance& look);

// Draws the outer, as it stands, into the picture: a fresh context of the outer's
// load, projection 1, view 0, a margin of 3 pixels all round.
void DrawOuterPreview(QImage& picture, GkHandle outer);

class frmAddDSH : public QDialog {
public:
    explicit frmAddDSH(QWidget* parent = nullptr);

    QListWidget* lstImages = nullptr;
    QLabel *lblImages = nullptr, *lblPreview = nullptr, *picPreview = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void reject() override;

private:
    void preview(const std::string& image);
    void confirm();

    GkHandle m_outer = 0;
    FaceAppearance m_saved;
};

} // namespace common
