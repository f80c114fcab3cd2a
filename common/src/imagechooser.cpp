/*
 * Runs a modal dialog in which the user picks a .DSH image to wrap round an outer.
 * ShowImageWrapChooser parks the outer in a function-level static before it builds the dialog,
 * because the constructor reads it back from there and saves its present look. A click in the list
 * draws a clone wearing the image; the real outer gets a new image in confirm, while cancelling
 * writes the saved look back through SetImageColours. The result travels through DialogFlag: 0 for
 * a chosen image, -1 otherwise.
 */
#include "common/formplacement.h"
#include "common/imagechooser.h"

#include "common/dialogflag.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/screenmode.h"
#include "common/waitcursor.h"
#include "common/qttext.h"

#include "platform/placement.h"
#include "platform/text.h"
#include "platform/wildcard.h"

#include <scenecore_qt/qtpainter.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace common {

namespace {

constexpr int16_t kFacesFromWrap = 4;
constexpr int16_t kWrapFromFile = 2;
constexpr GkStatus kWrapRefused = -7;

GkHandle& chooserOuter()
{
    static GkHandle outer = 0;
    return outer;
}

using Hourglass = WaitCursor;

// Owns a temporary clone of an outer and deletes it at scope end, so that preview leaves none
// behind in the load. A zero handle is not passed to the delete call.
class ScopedClone {
public:
    explicit ScopedClone(GkHandle outer) : m_clone(GkOuterClone(outer)) {}
    ~ScopedClone()
    {
        if (m_clone)
            LastKernelStatus() = GkLoadDeleteOuter(m_clone);
    }
    GkHandle get() const { return m_clone; }

private:
    GkHandle m_clone;
};

} // namespace

GkHandle ImageChooserOuter()
{
    return chooserOuter();
}

void ShowImageWrapChooser(GkHandle outer, QWidget* parent)
{
    // Set before the dialog is built, since its constructor takes the outer from here. It also
    // comes before the early return, so a zero handle replaces an earlier outer.
    chooserOuter() = outer;
    // The answer stands as cancelled until confirm sets 0, which also covers the return for a zero
    // outer.
    DialogFlag() = -1;
    if (outer == 0)
        return;
    frmAddDSH chooser(parent);
    CentreOnScreen(&chooser);
    runModal(chooser);
}

std::vector<std::string> ImageWrapNames(const std::string& folder)
{
    std::vector<std::string> names = platform::wildcard::list(folder, "*.DSH");
    // Names are upper-cased before the sort, so the case used on disk has no effect on the order.
    for (std::string& name : names)
        name = platform::text::toUpperAscii(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Writes only what differs from the outer's present look, so restoring an outer that was not
// changed sends no set or remove calls.
void SetImageColours(GkHandle outer, const FaceAppearance& look)
{
    FaceAppearance now;
    GetFaceColours(outer, now);
    for (uint16_t face = 0; face < 6; ++face) {
        // The six face colours have consecutive property ids: face 2 is PropFaceColorA + 2.
        if (look.colours[face] != now.colours[face])
            SetLongProp(outer, static_cast<uint16_t>(PropFaceColorA + face), static_cast<int32_t>(look.colours[face]));
    }
    if (look.imageFile != now.imageFile) {
        // An empty name stands for no wrap, so the mode and file properties are both removed
        // instead of an empty name being set.
        if (look.imageFile.empty()) {
            LastKernelStatus() = GkRemoveProp(outer, PropImageMode);
            LastKernelStatus() = GkRemoveProp(outer, PropImageFile);
        } else {
            LastKernelStatus() = GkOuterSetImageWrap(outer, look.imageFile.c_str(), kWrapFromFile);
        }
    }
    // The style is read afresh, after the image calls, so a change they made to it is also put
    // back.
    if (look.faceStyle != GetWordProp(outer, PropFaceStyle))
        SetWordProp(outer, PropFaceStyle, look.faceStyle);
}

void DrawOuterPreview(QImage& picture, GkHandle outer)
{
    const GkHandle load = GkOuterGetLoad(outer);
    const GkHandle context = GkLoadNewContext(load);
    SetWordProp(context, PropProjection, 1);
    SetWordProp(context, PropViewOrientation, 0);
    // The 6 is twice the offset of 3: a picture 200 pixels wide passes 194.
    SetContextMargins(context, 3, 3, static_cast<int16_t>(picture.width() - 6),
                      static_cast<int16_t>(picture.height() - 6));
    LastKernelStatus() = GkContextSetFocusOuter(context, outer);
    LastKernelStatus() = GkContextSetCoordOuter(context, outer);
    {
        // The inner scope ends the painter before the context is deleted and the caller uses the
        // picture. The device is detached while its painter is still alive.
        gk::QtPainter painter(picture);
        const GkDevice device = gk::attachDevice(painter);
        LastKernelStatus() = GkLoadDraw(load, context, device, 0);
        GkDeviceDetach(device);
    }
    LastKernelStatus() = GkLoadDeleteContext(context);
}

frmAddDSH::frmAddDSH(QWidget* parent) : QDialog(parent)
{
    Hourglass wait;
    setWindowTitle(PhraseText(2527));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblImages = PlaceInTwips<QLabel>(this, 120, 120, 2400, 240);
    lblImages->setText(PhraseText(2528));
    lstImages = PlaceInTwips<QListWidget>(this, 120, 390, 2400, 3000);
    lstImages->setObjectName("lstImages");
    lstImages->setSortingEnabled(true);
    lstImages->setStyleSheet("color: blue;");
    lblPreview = PlaceInTwips<QLabel>(this, 2640, 120, 3360, 240);
    lblPreview->setText(PhraseText(2529));
    picPreview = PlaceInTwips<QLabel>(this, 2640, 390, 3360, 3000);
    picPreview->setObjectName("picPreview");
    picPreview->setAutoFillBackground(true);
    picPreview->setStyleSheet("background-color: white;");
    cmdOK = PlaceInTwips<QPushButton>(this, 3480, 3540, 1200, 375);
    cmdOK->setText(PhraseText(1));
    cmdOK->setDefault(true);
    cmdCancel = PlaceInTwips<QPushButton>(this, 4800, 3540, 1200, 375);
    cmdCancel->setText(PhraseText(2));
    const QRect size = platform::ui::twipsToRect(0, 0, 6120, 4080, FormScale());
    setFixedSize(size.size());

    for (const std::string& name : ImageWrapNames(pathTable().ImagesFolder))
        lstImages->addItem(QtText(name));
    m_outer = ImageChooserOuter();
    GetFaceColours(m_outer, m_saved);
    // The style as it stands, also when a refused image left style 4 without a file.
    m_saved.faceStyle = GetWordProp(m_outer, PropFaceStyle);
    // An empty name draws the outer as it stands, so the picture is filled before the first click.
    preview({});

    connect(lstImages, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        preview(StoredText(item->text()));
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddDSH::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddDSH::reject);
}

// The outer is never touched here: a clone wears the image for its picture.
void frmAddDSH::preview(const std::string& image)
{
    Hourglass wait;
    QImage picture(picPreview->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    ScopedClone clone(m_outer);
    // Without a clone nothing is drawn and the picture stays plain white.
    if (clone.get()) {
        if (!image.empty()) {
            const GkStatus status = GkOuterSetImageWrap(clone.get(), image.c_str(), kWrapFromFile);
            LastKernelStatus() = status;
            if (status == kWrapRefused)
                BeepMsgBox(GetPhrase(3649), MB_OK, MB_ICONCRITICAL, GetPhrase(48));
            else
                SetWordProp(clone.get(), PropFaceStyle, kFacesFromWrap);
        }
        DrawOuterPreview(picture, clone.get());
    }
    picPreview->setPixmap(QPixmap::fromImage(picture));
}

void frmAddDSH::confirm()
{
    const QList<QListWidgetItem*> selected = lstImages->selectedItems();
    // OK with nothing selected counts as cancel. QDialog::reject is called directly because this
    // class's own reject would restore the look a second time.
    if (selected.isEmpty()) {
        SetImageColours(m_outer, m_saved);
        DialogFlag() = -1;
        QDialog::reject();
        return;
    }
    DialogFlag() = 0;
    SetWordProp(m_outer, PropFaceStyle, kFacesFromWrap);
    const std::string image = StoredText(selected.front()->text());
    LastKernelStatus() = GkOuterSetImageWrap(m_outer, image.c_str(), kWrapFromFile);
    accept();
}

// QDialog also calls this for Escape and the title-bar close, so those restore the saved look just
// as the Cancel button does.
void frmAddDSH::reject()
{
    SetImageColours(m_outer, m_saved);
    DialogFlag() = -1;
    QDialog::reject();
}

} // namespace common
