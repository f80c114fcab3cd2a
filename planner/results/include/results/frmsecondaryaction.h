#pragma once
// The two-line progress window shown while the program prints, exports, opens
// files or starts programs: a fixed window without a control box, centred on the
// screen, its two lines centred in blue. It is shown without waiting; the task
// lets events run, does its work and closes it.

#include <string>

#include <QDialog>

class QLabel;

namespace results {

class frmSecondaryAction : public QDialog {
public:
    explicit frmSecondaryAction(QWidget* parent = nullptr);

    void setLines(const std::string& line1, const std::string& line2);
    QLabel* lblAction(int index) const { return index == 1 ? m_upper : m_lower; }

private:
    QLabel* m_upper;
    QLabel* m_lower;
};

// The one progress window of the program: shown with its two lines, hidden.
void ShowSecondaryAction(const std::string& line1, const std::string& line2);
void HideSecondaryAction();
frmSecondaryAction* secondaryActionWindow(); // null while none is shown

} // namespace results
