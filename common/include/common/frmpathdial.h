#pragma once
// The folder chooser that the launcher and the site administrator share: a list
// of the mounted file systems (in place of drives) and a tree of folders. The
// caller fills the program's one FolderChoice, shows the dialog modally and reads
// the chosen folder back: the folder with one trailing '/', its letter case as
// the tree shows it, or empty when the user cancelled (the caller then keeps its
// value).

#include <QDialog>

#include <string>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace common {

struct FolderChoice {
    std::string Caption;
    std::string StartFolder; // blanks around it are ignored
    std::string ChosenFolder; // out
};
FolderChoice& folderChoice();

class frmPATHDIAL : public QDialog {
public:
    explicit frmPATHDIAL(FolderChoice& request, QWidget* parent = nullptr);

    QLabel* lblcDirectory; // the tree's current folder
    QTreeView* dir1;
    QComboBox* drv1; // one entry a mounted file system; its data is the mount's root
    QPushButton* cmdClose;
    QPushButton* cmdCancel;
    QLabel* Label4;
    QLabel* lblDirName;

    // The tree's current folder, without a trailing '/' (but "/" itself).
    std::string currentFolder() const;
    // Shows this folder in the tree, selecting the file system that holds it.
    void setFolder(const std::string& folder);

    // A folder that cannot be listed keeps the dialog open.
    void cmdClose_Click();
    void cmdCancel_Click();
    // A file system that cannot be opened gives the one chosen before back.
    void drv1_Change(int index);

private:
    void openAtStart(const std::string& start);
    void selectDrive(const QString& root);
    void showCurrent();

    FolderChoice& m_request;
    QFileSystemModel* m_model;
    QString m_lastDrive; // the root of the last file system that could be opened
};

// Fills folderChoice() with this caption and start, shows the dialog (through
// common::runModal) and gives the chosen folder back, empty on Cancel.
std::string ChooseFolder(QWidget* owner, const std::string& caption, const std::string& startFolder);

} // namespace common
