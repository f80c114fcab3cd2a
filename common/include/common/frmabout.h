#pragma once
// The About box: the program's texts, its release (program.rel of the installation),
// the notice, OK and a button that starts the system information tool.

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;

namespace common {

class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle() const { return m_title; }
    QLabel* lblVersion() const { return m_version; }
    QLabel* lblDisclaimer() const { return m_disclaimer; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdSysInfo() const { return m_sysInfo; }

private:
    QLabel* m_title;
    QLabel* m_version;
    QLabel* m_disclaimer;
    QPushButton* m_ok;
    QPushButton* m_sysInfo;
};

// The system information tool the registry names: [..\Shared Tools\MSINFO] PATH,
// else MSINFO32.EXE when it is in the folder [..\Shared Tools Location] MSINFO;
// empty when neither names one.
std::string SystemInfoProgram();
// Starts it and waits, keeping the program's own events running; the phrase-1746
// message when there is none, under title 3845 when it cannot be started.
void StartSysInfo();

} // namespace common
