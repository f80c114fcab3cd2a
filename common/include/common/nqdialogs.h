#pragma once
// The two questions with a "Do not show me this screen again" box: the alert before
// results are saved or closed, and the name/code alert of the main window. One
// small modal window, FrmCheckSolns, laid out for the question asked. Each button
// is captioned by the code it returns (1 No, 2 Yes, 3 Cancel), whatever the
// dictionary's texts, so a "Yes" never answers No.

#include <cstdint>
#include <functional>

#include <platform/modal.h>

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace common {

class nqDialogs;

class FrmCheckSolns : public QDialog {
public:
    explicit FrmCheckSolns(nqDialogs& partner, QWidget* parent = nullptr);

    QLabel* lblcWord() const { return m_text; }
    QCheckBox* ChkShow() const { return m_show; }
    QPushButton* CmdOpn(int index) const { return m_buttons[index]; }
    QLabel* ImgQn() const { return m_question; }
    QLabel* ImgCaution() const { return m_caution; }

    // Positions and sizes in twips of the window's design; the window's own size
    // is its outer size, frame included.
    void placeControl(QWidget& control, int left, int top, int width, int height);
    void setWindowTwips(int width, int height);

private:
    void press(int index);

    nqDialogs& m_partner;
    QLabel* m_text;
    QCheckBox* m_show;
    QPushButton* m_buttons[3];
    QLabel* m_question;
    QLabel* m_caution;
};

class nqDialogs {
public:
    // 1 asks the save alert, any other kind the close alert. ReturnCode is 3
    // unless a button is pressed.
    void AlertDialog(uint8_t kind);
    // The name/code alert; ReturnCode is 1 unless a button is pressed.
    uint8_t pncDlg();

    bool showFlag = false;
    uint8_t ReturnCode = 0;

private:
    void ask(FrmCheckSolns& window);
};

// Shows a laid-out window modally (the platform's runner, which tests replace).
using platform::ModalRunner;
using platform::runModal;
using platform::setModalRunner;

// The name/code alert with its remembered answer: [Main-Viewer] pncAlert = -1
// answers 1 without asking. 2 means the user wants to enter the name and code.
uint8_t AskPncAlert();

} // namespace common
