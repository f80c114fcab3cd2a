#pragma once
// The description of a pallet load built from a file of the pallet program: the
// build outer "nqBuild" n and its pallet base "nqBuild" n "Pb" in a load. Four
// texts can be edited (company, load ID, description, comments; written trimmed
// on OK); the build's figures are shown read only.

#include <QDialog>

#include <array>
#include <cstdint>

#include <scenecore/gk.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace products {

// The dialog's settings, set by the caller before it shows the dialog; they keep
// their values from one use to the next.
struct LoadFileDescriptionSettings {
    GkHandle lfLoadHnd = 0;
    int16_t lfNo = 1;
    int16_t iMode = 0; // 2 shows everything read only
};
LoadFileDescriptionSettings& loadFileDescription();

class frmLFDesc : public QDialog {
public:
    explicit frmLFDesc(QWidget* parent = nullptr);

    QLabel* lblcFilename = nullptr;
    QLineEdit *txtcCompany = nullptr, *txtcLoadID = nullptr, *txtcDesc = nullptr, *txtcComments = nullptr;
    QLabel* lblcUnits = nullptr;
    std::array<QLabel*, 4> lblcTotal{}, lblcLoad{}, lblcMax{};
    QLabel *lblcPalletName = nullptr, *lblcPalletDesc = nullptr, *lblcNumOfSP = nullptr, *lblcPPperUL = nullptr,
           *lblcCubeEff = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void ok();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fill();
    GkHandle build() const;

    std::array<QLabel*, 4> m_captions{};
};

void ShowLoadFileDescription(QWidget* parent);

} // namespace products
