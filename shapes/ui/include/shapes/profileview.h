#pragma once
// The profile editor's editing area: the section grid with the base outline and
// the name, the neck and shoulder offsets with their step, the colour column and
// the 3-D preview. Laid out from one placement table of the 640 x 480 design,
// scaled once by the screen mode each time it is laid out.

#include <array>
#include <string>

#include <QImage>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace shapes {

class ProfileView : public QWidget {
public:
    explicit ProfileView(QWidget* parent = nullptr);

    // Lays the editor out for the model's shape and draws it (the editor's own
    // File menu state is set by the window); ends with the focus in XatBottom.
    void ShowEditor();
    // Hides the editing panels; no box keeps an edit marker.
    void CloseEditorView();
    // Lays the controls out again from the placement table (the window's activation).
    void ApplyPlacementTable();

    void RegenerateShape();
    void Repaint();
    void setLoading(bool loading) { m_loading = loading; }
    bool loading() const { return m_loading; }

    // Columns of the grid: 0 height, 1 X, 2 Y; the bottom boxes as row -1 of X and Y.
    QLineEdit* gridBox(int column, int row) const;
    QLineEdit* bottomBox(int column) const { return column == 1 ? m_xAtBottom : m_yAtBottom; }
    QLineEdit* nameBox() const { return m_name; }
    QLabel* rowLabel(int row) const { return m_numbers[row]; }
    QPushButton* sectionColour(int row) const { return m_colours[row]; }
    QPushButton* overallColourButton() const { return m_overall; }
    QPushButton* groupColourButton() const { return m_group; }
    QComboBox* stepBox() const { return m_step; }
    QToolButton* viewButton(int k) const { return m_views[k]; }
    QLabel* picView() const { return m_picView; }
    const QImage& viewPicture() const { return m_viewImage; }
    QWidget* control(const char* name) const;

    // The grid's events (also run by the boxes' own focus and key events); row -1
    // is the bottom box of the column.
    void boxEntered(int column, int row);
    void boxLeft(int column, int row);
    void arrowKey(int column, int row, bool up);
    void nameEntered();
    void nameLeft();
    void stepChanged();
    // spin: 0 neck X, 1 neck Y, 2 shoulder X, 3 shoulder Y
    void spin(int which, bool up);
    void pickOverallColour();
    void spreadGroupColour();
    void pickSectionColour(int row);
    int rebuilds() const { return m_rebuilds; }
    // The box carrying the edit marker; none when no box does.
    QWidget* markedBox() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* boxAt(int column, int row) const;
    QWidget* columnPanel(int column, int row) const;
    bool fieldInEdit(const QLineEdit* box) const;
    void showOffsets();
    // ShowEditor's steps: the section rows below n, the panels' texts for the
    // kind, and the bottle's offset controls.
    void showSectionRows(int n, int16_t kind);
    void labelPanelsFor(int16_t kind);
    void layOutBottleOffsets(int n, bool oval);
    double stepValue() const;

    bool m_loading = true;
    int m_rebuilds = 0;
    std::array<std::array<QLineEdit*, 12>, 3> m_grid{};
    std::array<QLabel*, 12> m_numbers{};
    std::array<QPushButton*, 12> m_colours{};
    std::array<QToolButton*, 10> m_views{};
    std::array<QLineEdit*, 4> m_offsets{}; // neck X, neck Y, shoulder X, shoulder Y
    QLineEdit* m_xAtBottom = nullptr;
    QLineEdit* m_yAtBottom = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_overall = nullptr;
    QPushButton* m_group = nullptr;
    QComboBox* m_step = nullptr;
    QLabel* m_picView = nullptr;
    QImage m_viewImage;
};

// The phrase a refused grid value shows: by column (0 height, 1 X, 2 Y, 3 X at
// bottom, 4 Y at bottom), shape kind and the check's result r (below 0.0001);
// row is the grid row and n the section count. 0: nothing is shown.
int RefusalPhrase(int column, int16_t kind, double r, int row, int n);
// The help phrase of a box getting the focus (same columns); 0: none.
int GridHelpPhrase(int column, int16_t kind);

} // namespace shapes
