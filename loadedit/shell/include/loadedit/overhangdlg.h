#pragma once
// The Overhang dialog: the load's overhang along the length and across the
// width in display units; OK closes only when the load accepts the values.

#include <QDialog>

class QLineEdit;

namespace loadedit {

class CJwDoc;
class CLoadModel;

class COverhangDlg : public QDialog {
    Q_OBJECT
public:
    explicit COverhangDlg(QWidget* parent = nullptr);

    // Shows the values in the two edits; load may stay null (OK then keeps the
    // dialog open).
    void setValues(CLoadModel* load, double length, double width);
    QLineEdit* lengthEdit() const { return m_length; }
    QLineEdit* widthEdit() const { return m_width; }
    double overhangLength() const { return m_lengthValue; }
    double overhangWidth() const { return m_widthValue; }

    void accept() override;

private:
    CLoadModel* m_load = nullptr;
    double m_lengthValue = 0, m_widthValue = 0;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_width = nullptr;
};

// The Overhang command: the dialog filled from the document's load, run modal;
// an accepted change redraws every view.
void RunOverhangDialog(CJwDoc& document);

} // namespace loadedit
