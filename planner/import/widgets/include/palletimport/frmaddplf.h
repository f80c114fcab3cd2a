#pragma once
// The object chooser "Select Object": the one-product object files of the
// pallet-loads folder listed, previewed in 3-D, described and deleted; in mode 1
// (from the product dialog) OK adds the chosen one as the product being edited.
// Mode 2 (the Database menu's browse item) only manages the files.

#include <scenecore/gk.h>

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace palletimport {

// Whether an object file is offered: it holds the build "nqBuild1"; of load type
// 27 or 28 it also holds "nqBuild100PP1" (layers or not); of any other type but
// 12 a layer in the build's content. The file tested stays open in the import slot.
bool passZQPcheck(const std::string& path);

class frmAddPLF : public QDialog {
public:
    explicit frmAddPLF(int16_t mode, QWidget* parent = nullptr);

    QLabel *lblImages = nullptr, *lblPreview = nullptr, *picPreview = nullptr;
    QListWidget* lstPallet = nullptr;
    QPushButton *cmdInfo = nullptr, *cmdOK = nullptr, *cmdDelete = nullptr, *cmdClose = nullptr, *CmdCancel = nullptr;

    // True after OK added the chosen file's product.
    bool bImportBuild = false;

    void FillObjectList();
    void ShowObjectPreview();
    void info();
    void ok();
    void deleteSelected();
    void cancel();

private:
    void SetFormFields();
    std::string selectedFile() const;

    int16_t m_mode;
};

// Shows the chooser modally; true when it added a product (mode 1).
bool ShowObjectChooser(QWidget* parent, int16_t mode);
// The product dialog's pallet button and the Database menu's browse item reach it.
void InstallObjectChooser();

} // namespace palletimport
