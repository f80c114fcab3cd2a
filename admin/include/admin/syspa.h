#pragma once
// The system parameters: the sixteen data folders of the site set-up file and
// the administrator password. OK writes every folder into zqsetup.ini [Paths]
// in one atomic save, moves the shared web catalogues when the shared web folder
// changed, and stores a new password (typed twice alike) as the password store's
// hash; Cancel writes nothing. The password is never shown: its box starts
// empty, and empty means unchanged.

#include "common/pathtable.h"

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace admin {

// The rows of the window, in order: the phrase naming the folder, the key it
// is written under, and the phrase ending the folder chooser's title.
struct SystemFolderRow {
    int namePhrase;
    const char* key;
    std::string common::PathTable::*folder; // the path table's folder of the row
    int chooserPhrase;
};
inline constexpr int kSystemFolderRows = 16;
const SystemFolderRow& systemFolderRow(int row);

class SYSPA : public QWidget {
public:
    explicit SYSPA(QWidget* parent = nullptr);

    QLabel* lblcTruckDir;
    QLabel* lblcCPATH; // the program folder
    QTreeWidget* LST_PATH; // name and folder of each row
    QLabel* pnlChangeDir;
    QLabel* lblcChangeDir;
    QPushButton* cmdchange;
    QLabel* PAN3Pword;
    QLineEdit* txtpword; // masked, starts empty
    QLabel* lblConfirm;
    QLineEdit* txtConfirm; // the new password again
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    std::string rowFolder(int row) const;

    void LST_PATH_Click();
    void cmdchange_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFormPhrases();
    void SetFormFields();
    void closeWindow();
};

} // namespace admin
