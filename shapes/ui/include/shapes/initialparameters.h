#pragma once
// The new-shape parameters: the section count and the overall size asked before
// an editor opens on a shape. OK writes them into the shape model and sets
// ParamsAccepted; Cancel clears it and leaves the model as it was.

#include <array>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shapes {

class InitialParameters : public QDialog {
public:
    explicit InitialParameters(QWidget* parent = nullptr);

    // Lays the dialog out for ShapeKind and fills it from the model; false (after
    // box 4195) for a kind it has no layout for.
    bool load();
    void ok();
    void cancel();

    // Rows: 0 count, 1 height, 2 length, 3 width.
    QLineEdit* box(int row) const { return m_boxes[row]; }
    QLabel* panel(int row) const { return m_panels[row]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // The focus handling of a row's box (also run by the box's focus events).
    void boxGotFocus(int row);
    void boxLostFocus(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusBack(int row);
    bool countInRange() const;
    double number(int row) const;
    void reformat(int row);

    std::array<QLabel*, 4> m_panels{};
    std::array<QLineEdit*, 4> m_boxes{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The dialog for the model's shape, shown modally (common::runModal); its
// result is ParamsAccepted.
void ShowInitialParameters(QWidget* parent);

// A section count for the kind: rounded (halves to even) first, then 3..9 for
// the rectangular and the oval bottle, 2..12 for the others; a text that is not a
// number as a whole is out of range.
bool SectionCountAccepted(int16_t kind, const std::string& text, int16_t* count = nullptr);

} // namespace shapes
