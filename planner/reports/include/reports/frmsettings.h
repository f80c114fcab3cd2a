#pragma once
// The printing and export settings dialog. A caller sets SettingsDialogMode
// (1 printing from the results window, 2 export, 3 printing from the main window,
// 4 the picture size, 5 as 1 opened on the user text) and shows the dialog
// modally; OK checks and writes the settings of its mode, Cancel writes nothing.

#include "reports/settingswriter.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace reports {

class UserTextPage;

// -1 while a page is being filled from the settings; the logo boxes then ignore clicks.
int16_t& FillingControls();

class FrmSettings : public QDialog {
public:
    explicit FrmSettings(QWidget* parent = nullptr);
    ~FrmSettings() override;

    // False when the dialog closed itself while loading (no print phrases, an
    // unknown mode); the caller then does not show it.
    bool isLoaded() const { return m_loaded; }
    QTabWidget* tabs() const { return m_tabs; }
    UserTextPage* userTextPage() const { return m_userText; }

    // OK and Cancel.
    void accept() override;
    void reject() override;
    // What the dialog does each time it becomes active.
    void activate();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The controls the two pages have in common; index 0 Page Setup, 1 Export.
    struct Page {
        QWidget* widget = nullptr;
        QComboBox* language = nullptr;
        QCheckBox* header = nullptr;
        QCheckBox* userText = nullptr;
        QCheckBox* overhang = nullptr;
        QCheckBox* logo = nullptr;
        QLabel* logoFile = nullptr;
        QLineEdit* logoWidth = nullptr;
        QCheckBox* description = nullptr;
        QCheckBox* realVolume = nullptr;
        QCheckBox* axle = nullptr;
        QCheckBox* sku = nullptr;
        QGroupBox* dateFrame = nullptr;
        std::array<QRadioButton*, 3> date{};
        QLineEdit* dateText = nullptr;
    };

    void buildPageSetup();
    void buildExport();
    Page buildCommon(int index, QWidget* widget);
    static int addFieldRows(QGridLayout* grid, const std::vector<std::pair<QWidget*, QWidget*>>& fields,
                            const Page& page);
    QLineEdit* lengthField(const char* name, QLabel* label);
    QLabel* panel(const char* name, int phrase, bool unit);
    void fillPageSetup();
    void fillExport();
    void fillPictureSize();
    void fillCommon(Page& page);
    void fillLanguages(QComboBox* list);
    void logoClicked(int index, bool checked);
    SettingsControls controls(const Page& page) const;
    // The logo width check (and on the export page the decimal places); false
    // when a message was shown.
    bool checkPage(int index, bool withDecimals);
    void unload(int result);

    bool m_loaded = false;
    int m_mode = 0;
    QTabWidget* m_tabs = nullptr;
    Page m_page[2];
    UserTextPage* m_userText = nullptr;
    QSpinBox* m_copies = nullptr;
    QLineEdit* m_leftMargin = nullptr;
    QLineEdit* m_topMargin = nullptr;
    QComboBox* m_quality = nullptr;
    QCheckBox* m_driver = nullptr;
    QCheckBox* m_deskJet = nullptr;
    QCheckBox* m_speedPrint = nullptr;
    QCheckBox* m_updExport = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_adjust = nullptr;
    QLineEdit* m_decimals = nullptr;
    QComboBox* m_exportType = nullptr;
    QComboBox* m_asciiVersion = nullptr;
    QLineEdit* m_pictureWidth = nullptr;
    QLineEdit* m_pictureHeight = nullptr;
    QLineEdit* m_reportWidth = nullptr;
    QLineEdit* m_reportHeight = nullptr;
    QCheckBox* m_picHeight = nullptr;
    QLabel* m_pictureWidthLabel = nullptr;
    QLabel* m_pictureHeightLabel = nullptr;
};

// The caller's modal show: opens the dialog in SettingsDialogMode and returns
// when it has closed.
void ShowSettingsDialog(QWidget* parent);

} // namespace reports
