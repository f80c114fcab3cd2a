#pragma once
// The solution-list dialog: the stored solutions of one folder, one row a file
// with its name, units, product code and product name, in a report view or an
// icon view; the user picks one, changes the folder or cancels. The last list is
// kept in a cache file, so that after the results window closes the same list
// comes back at once (each cached file is read again).

#include "viewer/solutionlist.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace viewer {

class frmFilterSolns : public QDialog {
public:
    // startFolder ends in '/'; it is scanned when there is no cache.
    explicit frmFilterSolns(std::string startFolder, QWidget* parent = nullptr);

    // Fills the list from the cache or the start folder (asking for another
    // folder when it holds no solution) and writes [zqFront] programLoaded = "0".
    void Form_Load();

    // The folder and the chosen row's name after Select; "" otherwise.
    const std::string& chosenFile() const { return m_chosen; }
    const std::string& currentFolder() const { return m_folder; }
    const std::vector<NLFRec>& rows() const { return m_rows; }
    bool progressWasShown() const { return m_progressEverShown; }

    QTreeWidget* reportView() const { return m_report; }
    QListWidget* iconView() const { return m_icons; }
    QLabel* lblFolder() const { return m_lblFolder; }
    QPushButton* CmdSelect() const { return m_cmdSelect; }
    QPushButton* Cmdpath() const { return m_cmdPath; }
    QPushButton* CmdCancel() const { return m_cmdCancel; }
    QComboBox* cbogtype() const { return m_viewType; }

    void CmdSelect_Click();
    void Cmdpath_Click();
    void CmdCancel_Click();

protected:
    void done(int result) override;

private:
    bool fillFromFolder();
    void fillFromCache(const SolutionListCache& cache);
    void rebuildRows();
    void rebuildIconRows();
    bool chooseFolder();
    void setFolderLabel(int phrase);
    void enableList(bool enabled);
    void selectFirstRow();
    void showView(int entry);
    std::string selectedName() const;
    void progressLine2();

    std::string m_folder;
    std::vector<NLFRec> m_rows;
    std::string m_chosen;
    bool m_progressShown = false;
    bool m_progressEverShown = false;

    QLabel* m_panType;
    QComboBox* m_viewType;
    QStackedWidget* m_views;
    QTreeWidget* m_report;
    QListWidget* m_icons;
    QLabel* m_lblFolder;
    QPushButton* m_cmdSelect;
    QPushButton* m_cmdPath;
    QPushButton* m_cmdCancel;
};

} // namespace viewer
