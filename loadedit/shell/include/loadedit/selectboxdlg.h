#pragma once
// The Select Box: a small modeless window from which the user picks the product
// and the orientation of the next items placed in the plan view. Each product
// has a row with its picture, code, label, number and how many of its items the
// current layer and the whole load hold; the buttons A, B and C show the chosen
// product standing three ways with the height it then has. The choice lives in
// the load (current product and orientation) and outlives the window.

#include <loadedit/drawcontext.h>
#include <loadedit/loadmodel.h>

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace loadedit {

class CJwDoc;

// How a product's picture is drawn into a rectangle (tests may count the calls).
using ProductPictureFunction =
    std::function<void(CLoadModel&, DrawContext&, const ScreenRect&, CInnerType&, int orientation, bool white, bool mark)>;
ProductPictureFunction setProductPictureFunction(ProductPictureFunction function);

// The four figures of a row: the product's items and all items of the current
// layer (only those on its floor for a column load; 0 for an unknown load
// kind), then the product's items and all items of the load.
std::array<int64_t, 4> SelectBoxCounts(const CLoadModel& load, const CInnerType& type);
// The orientation codes of the buttons A, B and C.
constexpr std::array<int, 3> kSelectBoxOrientations{1, 5, 11};
// Whether B or C is drawn blank for the product (layered and pallet loads).
bool OrientationButtonBlank(const CInnerType& type, int which);
// The height under button which: the product's size standing so, in the unit shown.
std::string OrientationButtonHeight(const CLoadModel& load, const CInnerType& type, int which);

// One row of the list, w x h pixels, drawn on dc (its corner at 0, 0).
void DrawInnerTypeRow(CLoadModel& load, DrawContext& dc, int w, int h, CInnerType& type);
// One orientation button, w x h pixels.
void DrawOrientationButton(CLoadModel& load, DrawContext& dc, int w, int h, int which);

class CSelectBoxDlg : public QDialog {
    Q_OBJECT
public:
    CSelectBoxDlg(CJwDoc& document, QWidget* parent = nullptr);
    ~CSelectBoxDlg() override;

    // Repaints the list and the three buttons.
    void RefreshSelectBox();
    void OnSelChangeInnerType();
    void OnSelectOrientation(int which);

    QListWidget* list() const { return m_list; }
    QPushButton* orientationButton(int which) const { return m_buttons[std::size_t(which)]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override;

private:
    void SaveDialogPosition();
    void RestoreDialogPosition();

    CJwDoc& m_document;
    QListWidget* m_list = nullptr;
    std::array<QPushButton*, 3> m_buttons{};
    bool m_saved = false;
};

} // namespace loadedit
