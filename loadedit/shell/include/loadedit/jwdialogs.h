#pragma once
// The document's dialogs, each run by its command: modal ones through the
// platform's modal runner (tests drive them), the modeless Select Box and the
// Overhang dialog through the factories their windows install.

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;

namespace loadedit {

class CJwDoc;

// The About box: title 2163, phrase 2164, and 2165 with its first "...." made
// one blank.
void ShowAboutDialog();
std::string AboutSecondLine();

// Works on whole layers of the document's load; every change ends with hint 9.
// Close and Esc keep every change.
class CLayerEditorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLayerEditorDlg(CJwDoc& document, QWidget* parent = nullptr);

    // The list again, the current layer's line selected, its pad flag and the
    // pad thickness in the shown unit.
    void Refresh();
    QListWidget* layerList() const { return m_list; }
    QPushButton* button(int id) const;
    QCheckBox* padBox() const { return m_pad; }
    QLineEdit* thicknessBox() const { return m_thickness; }
    QLabel* thicknessLabel() const { return m_thicknessLabel; }

private:
    void onSelectionChanged();
    void onPad();
    void onCentre();
    void onCopy();
    void onMirror(bool alongLength, bool acrossWidth);
    void onMove(bool up);
    void onNew();
    void onDelete();
    bool refuseUneven();
    void updateViews();
    void selectCurrentLine();

    CJwDoc& m_document;
    QListWidget* m_list = nullptr;
    QCheckBox* m_pad = nullptr;
    QLabel* m_thicknessLabel = nullptr;
    QLineEdit* m_thickness = nullptr;
    bool m_filling = false;
};
void ShowLayerEditor(CJwDoc& document);

// The findings of the restriction check, sorted by their text and drawn from
// the second character on in the colour of their class letter.
class CheckRestrictionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CheckRestrictionsDialog(CJwDoc& document, QWidget* parent = nullptr);
    QListWidget* lines() const { return m_list; }

private:
    QListWidget* m_list = nullptr;
};
void ShowCheckRestrictions(CJwDoc& document);
// What a line of the list shows: from its second character, of at most 127 read.
QString RestrictionLineShown(const QString& line);

// The statistics of the load in a read-only grid; the cell at row 1, column 1
// current; every 200 ms the grid repaints when it was scrolled.
class LoadStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoadStatisticsDialog(CJwDoc& document, QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }
    void timerTick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* m_grid = nullptr;
    QTimer* m_timer = nullptr;
    int m_topRow = -1, m_leftColumn = -1;
};
void ShowLoadStatistics(CJwDoc& document);

// The modeless Select Box and the Overhang dialog: the commands open the
// program's own unless a test installs another factory or runner (null puts the
// program's back).
using SelectBoxFactory = std::function<QWidget*(CJwDoc&)>;
SelectBoxFactory setSelectBoxFactory(SelectBoxFactory factory);
QWidget* MakeSelectBox(CJwDoc& document);
using OverhangDialogRunner = std::function<void(CJwDoc&)>;
OverhangDialogRunner setOverhangDialogRunner(OverhangDialogRunner runner);
void ShowOverhangDialog(CJwDoc& document);

// A load file chosen in [ChildLoadFiles] Path becomes a child-load product of
// the document's load; a file outside that folder, of another kind, unreadable
// or too large asks whether to choose again.
void InsertChildLoadCommand(CJwDoc& document);

} // namespace loadedit
