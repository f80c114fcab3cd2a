/*
 * Converts product databases of the old format, picked in a file dialog, and shows which new file
 * each one became. ConvertOldDatabases fills the shared file dialog parameters, runs convertInto
 * on the chosen files and puts the outcomes in the shared ConvertedDatabaseList. The frmOldDB
 * window copies that list into its tree while it is being constructed, so the list must be
 * complete before showList is called. If no file was converted, a message takes the place of the
 * window.
 */
#include "productdb/frmolddb.h"

#include "productdb/location.h"
#include "productdb/olddatabase.h"

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace productdb {

namespace {

constexpr int32_t kHideReadOnly = 0x4;
constexpr int32_t kExplorer = 0x80000;

// An entry counts as converted if the file has the old format and the converter returned a new
// name. The folder and the name are joined as they are, so the folder has to end with its
// separator.
void convertInto(ConvertedDatabase& entry, const std::string& folder)
{
    entry.Converted = false;
    if (IsOldFormatDatabase(folder + entry.FileName)) {
        entry.NewFileName = ConvertOldDatabaseFile(folder, entry.FileName).name;
        entry.Converted = !entry.NewFileName.empty();
    }
}

// The window is not modal and this returns at once. WA_DeleteOnClose frees it, so no pointer to it
// is kept.
void showList(QWidget* form)
{
    auto* list = new frmOldDB(form);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
}

void nothingConverted(const std::string& prompt)
{
    common::BeepMsgBox(prompt, 0, 64, common::GetPhrase(4283));
}

} // namespace

frmOldDB::frmOldDB(QWidget* parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    setWindowTitle("Converted Product Database(s)");
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QLabel(common::QtText(common::GetPhrase(3525)), this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setWordWrap(true);
    layout->addWidget(panel);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({common::QtText(common::GetPhrase(3526)), common::QtText(common::GetPhrase(5111))});
    m_list->setRootIsDecorated(false);
    for (const auto& entry : ConvertedDatabaseList())
        m_list->addTopLevelItem(
            new QTreeWidgetItem({common::QtText(entry.FileName), common::QtText(entry.NewFileName)}));
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);
    auto* close = new QPushButton(common::QtText(common::GetPhrase(855)), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(480, 300);
}

void ConvertOldDatabases(QWidget* form)
{
    auto& p = common::fileDialogParams();
    p.Mode = 2;
    p.DialogTitle = "Convert 16bit Product Database(s)";
    p.Filter = "Product Database (*.mdb)|*.mdb";
    p.DefaultExt = ".MDB";
    p.Flags = kHideReadOnly | common::OFN_ALLOWMULTISELECT | common::OFN_FILEMUSTEXIST | kExplorer;
    p.MaxFileSize = 16234;
    p.FilterIndex = 1;
    // The parameters are shared, so a name left from an earlier dialog is cleared.
    p.FileName.clear();
    p.InitDir = common::pathTable().UserDatabaseFolder;
    // A true result ends the command before the list is cleared, which leaves earlier results in
    // place.
    if (common::ShowFileDialog(form))
        return;
    auto& list = ConvertedDatabaseList();
    list.clear();
    // With several files picked, element 0 is the folder and the names follow it: three files make
    // a list of four. A single file comes through FileTitle and Folder below.
    if (p.MultiSelect && p.FileList.size() > 1) {
        const std::string folder = p.FileList[0];
        bool any = false;
        for (std::size_t i = 1; i < p.FileList.size(); ++i) {
            ConvertedDatabase entry;
            entry.FileName = p.FileList[i];
            convertInto(entry, folder);
            any = any || entry.Converted;
            // Files that were not converted are listed too, with an empty new name.
            list.push_back(entry);
        }
        // The list follows whenever one file came over, so no result goes unseen.
        if (any)
            showList(form);
        else
            nothingConverted(common::GetPhrase(4280) + " " + common::GetPhrase(4281) + "\r\n" + common::GetPhrase(4282));
        return;
    }
    ConvertedDatabase entry;
    entry.FileName = p.FileTitle;
    convertInto(entry, p.Folder);
    if (entry.Converted) {
        list.push_back(entry);
        showList(form);
    } else {
        nothingConverted(common::GetPhrase(4284) + " " + p.FileTitle + " " + common::GetPhrase(4285) + "\r\n"
                         + common::GetPhrase(4286));
    }
}

} // namespace productdb
