/*
 * Lets the user pick an existing folder from a tree and a list of mounted volumes. ChooseFolder
 * fills the shared FolderChoice, runs the dialog on it and returns ChosenFolder, which is empty
 * unless the user confirmed. The dialog writes its result through a reference to that request. The
 * volume list sets the root of the tree, and m_lastDrive remembers the last volume that could be
 * opened.
 */
#include "common/frmpathdial.h"

#include "common/folders.h"
#include "common/nqdialogs.h"
#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include "platform/text.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <filesystem>
#include <system_error>

namespace common {
namespace {

namespace fs = std::filesystem;

// Whether a listing of the folder can be read.
bool canList(const std::string& path)
{
    std::error_code error;
    fs::directory_iterator listing(path, error);
    return !error;
}

// A path that lies on no valid volume is treated as belonging to the root.
QString mountRootOf(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.rootPath() : QStringLiteral("/");
}

} // namespace

FolderChoice& folderChoice()
{
    static FolderChoice choice;
    return choice;
}

// The request is kept by reference, so it must outlive the dialog.
frmPATHDIAL::frmPATHDIAL(FolderChoice& request, QWidget* parent) : QDialog(parent), m_request(request)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    TrimSystemMenu(this);
    setWindowTitle(QtText(request.Caption));
    lblcDirectory = new QLabel(this);
    lblcDirectory->setMinimumWidth(320);
    Label4 = new QLabel(PhraseText(4315), this);
    lblDirName = new QLabel(this);
    drv1 = new QComboBox(this);
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        if (storage.isValid() && storage.isReady())
            drv1->addItem(storage.rootPath(), storage.rootPath());
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    dir1 = new QTreeView(this);
    dir1->setModel(m_model);
    dir1->setHeaderHidden(true);
    // The file system model also has columns for such things as size and date; hiding all but the
    // first leaves a plain folder tree.
    for (int column = 1; column < m_model->columnCount(); ++column)
        dir1->hideColumn(column);
    dir1->setMinimumSize(320, 240);
    Label4->setBuddy(dir1);
    cmdClose = new QPushButton(PhraseText(1), this);
    cmdCancel = new QPushButton(PhraseText(2), this);
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label4, 0, 0);
    layout->addWidget(lblcDirectory, 1, 0);
    layout->addWidget(dir1, 2, 0);
    layout->addWidget(drv1, 3, 0);
    layout->addWidget(lblDirName, 4, 0);
    layout->addLayout(buttons, 5, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The activated signal comes from the user's choice alone, so setting the index in selectDrive
    // or drv1_Change doesn't run this handler again.
    connect(drv1, &QComboBox::activated, this, [this](int index) { drv1_Change(index); });
    // setModel creates the selection model, so this connection has to come after it.
    connect(dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(); });

    // Comes after the widgets, model and connections exist, because it selects a volume and a tree
    // row.
    openAtStart(platform::text::trim(request.StartFolder));
    CentreOnScreen(this);
}

void frmPATHDIAL::openAtStart(const std::string& start)
{
    // A start that is no folder opens at the user's home folder.
    setFolder(folderExists(start) ? start : QDir::homePath().toStdString());
}

// Selects the volume first, since that sets m_lastDrive, from which the tree takes its root.
void frmPATHDIAL::setFolder(const std::string& folder)
{
    const QString path = QDir::cleanPath(PathText(folder));
    selectDrive(mountRootOf(path));
    const QModelIndex index = m_model->index(path);
    dir1->setRootIndex(m_model->index(m_lastDrive));
    dir1->setCurrentIndex(index);
    dir1->scrollTo(index);
    // Called directly too, because currentChanged stays silent when the current row is already the
    // right one.
    showCurrent();
}

void frmPATHDIAL::selectDrive(const QString& root)
{
    // A volume missing from the list, such as one mounted after the dialog was filled, is added so
    // that it can be selected.
    int found = drv1->findData(root);
    if (found < 0) {
        drv1->addItem(root, root);
        found = drv1->count() - 1;
    }
    drv1->setCurrentIndex(found);
    m_lastDrive = root;
}

void frmPATHDIAL::drv1_Change(int index)
{
    const QString root = drv1->itemData(index).toString();
    // A volume that has gone or can't be read puts the list back on the last good one and leaves
    // the tree alone.
    if (!folderExists(StoredPath(root)) || !canList(StoredPath(root))) {
        drv1->setCurrentIndex(drv1->findData(m_lastDrive));
        return;
    }
    m_lastDrive = root;
    dir1->setRootIndex(m_model->index(root));
    dir1->setCurrentIndex(m_model->index(root));
    showCurrent();
}

// With no current row, the volume's root stands in for the choice.
std::string frmPATHDIAL::currentFolder() const
{
    const QModelIndex index = dir1->currentIndex();
    const QString path = index.isValid() ? m_model->filePath(index) : m_lastDrive;
    return StoredPath(QDir::cleanPath(path));
}

void frmPATHDIAL::showCurrent()
{
    // The path as it stands: on a case-sensitive file system other capitals name another folder.
    lblcDirectory->setText(PathText(currentFolder()));
}

// If the folder has vanished or can't be listed, the dialog stays open and nothing is written.
// Otherwise the result ends in one slash, with "/" left as it is.
void frmPATHDIAL::cmdClose_Click()
{
    std::string path = currentFolder();
    if (!folderExists(path) || !canList(path))
        return;
    if (path.back() != '/')
        path += '/';
    m_request.ChosenFolder = path;
    accept();
}

void frmPATHDIAL::cmdCancel_Click()
{
    m_request.ChosenFolder.clear();
    reject();
}

std::string ChooseFolder(QWidget* owner, const std::string& caption, const std::string& startFolder)
{
    FolderChoice& request = folderChoice();
    request.Caption = caption;
    request.StartFolder = startFolder;
    // Cleared before the dialog opens, so closing it by Escape or the window frame, which doesn't
    // pass through cmdCancel_Click, also returns an empty string.
    request.ChosenFolder.clear();
    frmPATHDIAL dialog(request, owner);
    runModal(dialog);
    return request.ChosenFolder;
}

} // namespace common
