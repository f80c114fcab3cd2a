#pragma once
// The log-on dialog of an FTP upload: host, user name, password (masked) and
// target folder. OK checks them in order, stores host, user name and target
// folder in the user's settings (never the password) and keeps the details for
// the session in FtpSiteDetails(); Use tells whether they were confirmed.

#include <QDialog>

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

namespace webpub {

class frmLogOn : public QDialog {
public:
    explicit frmLogOn(QWidget* parent = nullptr);

    bool Use = false;

    QLineEdit* txtWeb() const { return m_host; }
    QLineEdit* txtUserName() const { return m_user; }
    QLineEdit* txtPassword() const { return m_password; }
    QLineEdit* txtcsiteAddr() const { return m_folder; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }
    QLabel* panel(QLineEdit* box) const;

    void okClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuse(int phrase, QLineEdit* box);

    QLineEdit* m_host;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_folder;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::map<QObject*, QLabel*> m_panels;
};

} // namespace webpub
