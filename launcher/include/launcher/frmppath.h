#pragma once
// The user-details form: the logged-in user changes the name and private folder
// the users file keeps for them. OK checks the folder (an existing folder, kept
// with its letter case and one trailing '/') and the name, then writes [User n]
// Name and PrivatePath under the users file's change lock; a user the file no
// longer lists is told so and nothing is written. Cancel writes nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace launcher {

class frmPpath : public QDialog {
public:
    explicit frmPpath(QWidget* parent = nullptr);

    QLabel* lblcUC;
    QLabel* panuser_id;
    QLabel* panuser_name;
    QLabel* Panusdir;
    QLineEdit* txtuname;
    QLineEdit* txtusdir;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* panmessage; // the hint of the control that has the focus

    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHint(QObject* control, bool focused);
    std::string browseStart() const;
};

} // namespace launcher
