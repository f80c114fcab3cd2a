#pragma once
// The vehicle directory (style 2: which vehicle files of the vehicle folder the
// main window offers) and the default-vehicle dialog (style 4: which of them is
// [TrucksUsed] DefaultTruck). Nothing reaches the settings file before OK; the
// caller learns of a change through UseModelData.

#include <platform/placement.h>

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace products {

struct DirectoryEntry {
    std::string fileName;
    std::string description; // 25 characters
};

// Column 2 of a row: the file name trimmed and in lower case from character 1,
// the trimmed description from character 18 + k, k = (1200 - the name's width in
// twips) \ 100 and at least 0; 50 characters.
std::string DirectoryRowText(const DirectoryEntry& entry, int nameWidthTwips);
// The vehicle file name in column 2's first 13 characters, trimmed.
std::string RowFileName(const std::string& rowText);

class frmPalletDirectory : public QDialog {
    Q_OBJECT
public:
    explicit frmPalletDirectory(uint8_t style, QWidget* parent = nullptr);

    uint8_t Style = 2;
    std::string CallingLSC; // style 4: the caller's selected vehicle, or ""
    // True after OK changed the settings.
    bool UseModelData = false;

    void Form_Load();
    // The third button: style 2 sorts by column 2, style 4 takes the active row.
    void ThirdButton();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The include box of a row clicked (style 2), with the default-vehicle guard.
    void IncludeClicked(int row);
    void RowClicked(int row);

    QTableWidget* Spread1 = nullptr;
    QLabel* pan3Default = nullptr;
    QLabel* lblDefault = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdThird = nullptr;
    bool included(int row) const;
    void setIncluded(int row, bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void fillStyle2();
    void fillStyle4();
    void addRows(const std::vector<DirectoryEntry>& entries, bool includeBoxes);
    std::string rowText(int row) const;

    std::string m_default; // upper case
    platform::ui::Growth m_growth;
};

// Opens the dialog for the main window's vehicle tab; installed by the program.
void InstallVehicleDirectory();

} // namespace products
