#include "reports/cataloguechooser.h"

#include "reports/outputrecords.h"
#include "dialogparts.h"
#include "waitcursor.h"

#include <common/cataloguelist.h>
#include <common/filedialog.h>
#include <common/folders.h>
#include <common/formplacement.h>
#include <common/messagebox.h>
#include <common/nqdialogs.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/qttext.h>
#include <common/registers.h>
#include <common/screenmode.h>
#include <platform/files.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>
#include <results/outertree.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace reports {

using common::PhraseText;
using common::QtText;

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

// The marker that tells two paths of one folder apart: "<r>.#$£", the pound
// sign written as UTF-8.
const std::string kMarkerSuffix = ".#$\xC2\xA3";
const std::string kMarkerText = "same catalogue check\r\n";

struct TypeTexts {
    int typeLabel, columnTitle, caption, newTitle;
};

const TypeTexts& typeTexts(int16_t type)
{
    static const TypeTexts kPrivate{6681, 6685, 6688, 6747};
    static const TypeTexts kShared{6684, 6687, 6691, 6748};
    static const TypeTexts kGlobal{6683, 6686, 6690, 6749};
    return type == 1 ? kPrivate : type == 3 ? kGlobal : kShared;
}

bool& inodeTest()
{
    static bool enabled = true;
    return enabled;
}

int32_t mapNumber(const std::string& catalogueFolder)
{
    return static_cast<int32_t>(ini::getInt(common::AddBackslash(catalogueFolder) + "name.map", "general", "number", 0));
}

CatalogueRow rowOf(const common::CatalogueListEntry& entry)
{
    CatalogueRow row;
    row.Index = static_cast<int16_t>(entry.index);
    row.Name = entry.name;
    row.Usable = entry.usable;
    if (entry.usable) {
        row.Number = mapNumber(entry.folder);
        row.Path = entry.folder;
    }
    return row;
}

std::string inUseText(const std::string& user, const std::string& name)
{
    return user + " " + common::GetPhrase(1751) + " " + name + " " + common::GetPhrase(1752);
}

void refuseFolder(const std::string& name, int phrase)
{
    common::BeepMsgBox("(" + name + ") " + common::GetPhrase(phrase), common::MB_OK, common::MB_ICONCRITICAL,
                       common::programTitle());
}

// The marker pass over the listed folders that the inode pass could not compare.
bool markerSeenThrough(const std::string& folder, const std::vector<std::string>& listed)
{
    std::error_code ec;
    std::string marker;
    std::string name;
    for (int attempt = 0; attempt < 20 && marker.empty(); ++attempt) {
        name = std::to_string(QRandomGenerator::global()->bounded(10000)) + kMarkerSuffix;
        // A file of that name that is not ours must not be taken for our marker.
        if (!fs::exists(folder + name, ec))
            marker = folder + name;
    }
    if (marker.empty() || !platform::files::writeAtomic(marker, kMarkerText))
        return false;
    bool seen = false;
    for (const std::string& path : listed)
        if (fs::exists(common::AddBackslash(path) + name, ec)) {
            seen = true;
            break;
        }
    fs::remove(marker, ec);
    return seen;
}

QTreeWidgetItem* listItem(const CatalogueRow& row)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::number(row.Index));
    item->setText(1, QtText(row.Name));
    if (!row.Name.empty())
        item->setText(2, QString::number(row.Number));
    return item;
}

bool endsWithTxt(const std::string& name)
{
    return name.size() >= 4 && platform::text::equalsNoCase(name.substr(name.size() - 4), ".txt");
}

} // namespace

std::string CatalogueTypeFolder(int16_t type)
{
    return common::CatalogueRootFolder(type);
}

CatalogueListing FillCatalogueList(int16_t type, const std::string& folder, const std::string& listFile)
{
    const TypeTexts& texts = typeTexts(type);
    const std::vector<common::CatalogueListEntry> entries = common::ReadCatalogueList(type, folder, listFile);
    const long n = static_cast<long>(entries.size());
    CatalogueListing listing;
    listing.TypeLabel = common::GetPhrase(texts.typeLabel);
    listing.ColumnTitle = common::GetPhrase(texts.columnTitle);
    listing.Caption =
        common::GetPhrase(texts.caption) + "     (" + common::GetPhrase(6689) + std::to_string(n) + ")";
    for (const common::CatalogueListEntry& entry : entries)
        listing.Rows.push_back(rowOf(entry));
    return listing;
}

void setCatalogueInodeTest(bool enabled)
{
    inodeTest() = enabled;
}

int16_t IsCatalogueListed(const std::string& folder)
{
    std::vector<std::string> uncompared;
    for (const common::CatalogueListEntry& entry :
         common::ReadCatalogueList(3, std::string(), publishJob().CatalogueListFile)) {
        const std::string& path = entry.folder;
        if (path.empty())
            continue;
        std::error_code ec;
        if (inodeTest()) {
            const bool same = fs::equivalent(path, folder, ec);
            if (!ec && same)
                return -1;
            if (!ec)
                continue;
        }
        uncompared.push_back(path);
    }
    if (uncompared.empty())
        return 0;
    return markerSeenThrough(common::AddBackslash(folder), uncompared) ? -1 : 0;
}

frmOpenPage::frmOpenPage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    WaitCursor wait;
    build();
    connect(m_open, &QPushButton::clicked, this, [this] { cmdOpenClick(); });
    connect(m_add, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOpenClick(); });
    common::CentreOnScreen(this);
    fill();
    m_add->setVisible(publishJob().JobMode == 3);
    publishJob().CatalogueName.clear();
    captionButtons();
}

frmOpenPage::frmOpenPage(ChooserHandlers handlers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_handlers(std::move(handlers))
{
    WaitCursor wait;
    build();
    // Delete takes the second place; Close and Add to List move down one.
    const platform::ui::ScreenScale scale = common::FormScale();
    m_delete = common::PlaceInTwips<QPushButton>(this, 6650, 1560, 1335, 550);
    m_delete->setObjectName("cmdDelete");
    platform::ui::placeInTwips(*m_close, 6650, 2280, 1335, 550, scale);
    platform::ui::placeInTwips(*m_add, 6650, 3000, 1335, 550, scale);
    auto call = [this](const std::function<void(frmOpenPage&)>& handler) {
        return [this, handler] {
            if (handler)
                handler(*this);
        };
    };
    connect(m_open, &QPushButton::clicked, this, call(m_handlers.open));
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, call(m_handlers.open));
    connect(m_delete, &QPushButton::clicked, this, call(m_handlers.remove));
    connect(m_add, &QPushButton::clicked, this, call(m_handlers.add));
    common::CentreOnScreen(this);
    if (m_handlers.fill)
        m_handlers.fill(*this);
    m_add->setVisible(m_handlers.showAdd);
    m_delete->setText(PhraseText(416));
    captionButtons();
}

void frmOpenPage::build()
{
    setObjectName("frmOpenPage");
    setWindowTitle("Select a Catalogue");
    const platform::ui::ScreenScale scale = common::FormScale();
    setFixedSize(platform::ui::twipsToPixels(8010, scale.x), platform::ui::twipsToPixels(3780, scale.y));
    m_list = common::PlaceInTwips<QTreeWidget>(this, 120, 840, 6330, 2595);
    m_list->setObjectName("lstgOpen");
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(false);
    m_open = common::PlaceInTwips<QPushButton>(this, 6650, 840, 1335, 550);
    m_open->setObjectName("cmdOpen");
    m_open->setDefault(true);
    m_close = common::PlaceInTwips<QPushButton>(this, 6650, 1560, 1335, 550);
    m_close->setObjectName("cmdClose");
    m_add = common::PlaceInTwips<QPushButton>(this, 6650, 2280, 1335, 550);
    m_add->setObjectName("cmdAdd");
    m_paths[0] = common::PlaceInTwips<QLabel>(this, 120, 240, 2055, 375);
    m_paths[1] = common::PlaceInTwips<QLabel>(this, 2160, 240, 5745, 375);
    connect(m_close, &QPushButton::clicked, this, [this] { reject(); });
}

void frmOpenPage::captionButtons()
{
    m_open->setText(PhraseText(68));
    m_close->setText(PhraseText(855));
    m_add->setText(PhraseText(6635));
    m_list->headerItem()->setText(0, PhraseText(4449));
    m_list->headerItem()->setText(2, PhraseText(6682));
    m_list->setColumnWidth(0, m_list->width() / 6);
    m_list->setColumnWidth(1, m_list->width() * 7 / 12);
    m_list->setColumnWidth(2, m_list->width() / 5);
}

void frmOpenPage::fill()
{
    const PublishJob& job = publishJob();
    const CatalogueListing listing = FillCatalogueList(job.JobMode, job.CatalogueFolder, job.CatalogueListFile);
    m_paths[0]->setText(QtText(listing.TypeLabel));
    m_paths[1]->setText(QtText(job.CatalogueFolder));
    m_table = listing.Rows;
    m_list->clear();
    for (const CatalogueRow& row : m_table)
        m_list->addTopLevelItem(listItem(row));
    m_list->headerItem()->setText(1, QtText(listing.ColumnTitle));
    setWindowTitle(QtText(listing.Caption));
}

bool frmOpenPage::refuseInUse(const std::string& name, int row)
{
    std::string user;
    const int16_t type = publishJob().JobMode;
    if (type == 2 && common::FindCatalogueConnection(name, user)) {
        common::BeepMsgBox(inUseText(user, name), common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(3845));
        return true;
    }
    if (type == 3 && !common::CheckCatalogueLock(common::AddBackslash(m_table[row].Path), user)) {
        common::BeepMsgBox(inUseText(user, name), common::MB_OK, common::MB_ICONINFORMATION, common::programTitle());
        return true;
    }
    return false;
}

void frmOpenPage::cmdOpenClick()
{
    PublishJob& job = publishJob();
    job.CatalogueName.clear();
    if (!m_table.empty()) {
        const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
        if (selected.isEmpty()) {
            common::BeepMsgBox(common::GetPhrase(1750), common::MB_OK, common::MB_ICONINFORMATION,
                               common::GetPhrase(3845));
            return;
        }
        const int row = m_list->indexOfTopLevelItem(selected.front());
        const std::string name = m_table[static_cast<std::size_t>(row)].Name;
        // A list index without an entry, or with a name that is no folder of its
        // own, names no catalogue: nothing follows.
        if (m_table[static_cast<std::size_t>(row)].Usable) {
            if (refuseInUse(name, row))
                return;
            job.CatalogueName = name;
            job.CataloguePath = common::AddBackslash(job.JobMode == 3 ? m_table[static_cast<std::size_t>(row)].Path
                                                                      : job.CatalogueFolder + name);
        }
    }
    accept();
}

void frmOpenPage::cmdAddClick()
{
    common::BrowseInfo info;
    info.Title = common::GetPhrase(6297);
    if (!common::BrowseForFolder(this, info))
        return;
    const std::string path = common::StripBackslash(info.Folder);
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return;
    const std::string name = platform::text::lineBreaksToBlanks(platform::text::toLowerAscii(path.substr(cut + 1)));
    if (ini::getInt(path + "/name.map", "general", "type", 0) == 0) {
        refuseFolder(name, 6298);
        return;
    }
    if (IsCatalogueListed(path) != 0) {
        refuseFolder(name, 1749);
        return;
    }
    const std::string listFile = publishJob().CatalogueListFile;
    const std::string folder = platform::text::lineBreaksToBlanks(path + "/");
    if (!common::AddCatalogueToList(3, listFile, name, folder))
        return;
    const long k = common::CatalogueListCount(3, listFile);
    CatalogueRow row{static_cast<int16_t>(k), name, mapNumber(path), folder, platform::paths::isPlainComponent(name)};
    m_list->addTopLevelItem(listItem(row));
    m_table.push_back(row);
}

void ShowCatalogueChooser(int16_t type, QWidget* owner)
{
    PublishJob& job = publishJob();
    job.CatalogueFolder = CatalogueTypeFolder(type);
    job.CatalogueListFile = common::CatalogueListFile(job.CatalogueFolder);
    job.JobMode = static_cast<uint8_t>(type);
    frmOpenPage form(owner);
    common::runModal(form);
}

std::string NewCatalogue(int16_t type, QWidget* owner)
{
    const std::string text = common::GetPhrase(2604) + "\n" + common::GetPhrase(2605) + "\n" +
                             common::GetPhrase(2606) + "\n\n" + common::GetPhrase(2607) + "\n" +
                             common::GetPhrase(2608);
    common::BeepMsgBox(text, common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(3845));
    return AskCatalogueName(type, CatalogueTypeFolder(type), owner);
}

std::string AskCatalogueName(int16_t type, std::string folder, QWidget* owner)
{
    std::string name;
    for (;;) {
        common::FileDialogParams& dialog = common::fileDialogParams();
        dialog = common::FileDialogParams{};
        dialog.Filter = common::GetPhrase(6707) + "|*.txt";
        dialog.Flags = 4;
        dialog.DialogTitle = common::GetPhrase(typeTexts(type).newTitle);
        dialog.DefaultExt = ".txt";
        dialog.Mode = 1;
        dialog.InitDir = folder;
        dialog.FileName = results::UniqueFolderName(folder, "MyCatalog");
        if (common::ShowFileDialog(owner))
            return {};
        name = dialog.FileTitle;
        if (endsWithTxt(name))
            name = name.substr(0, name.rfind('.'));
        name = common::DotsToBlanks(name);
        if (type == 3)
            folder = dialog.Folder;
        std::error_code ec;
        if (!name.empty() && !fs::exists(folder + name, ec))
            break;
        common::BeepMsgBox("(" + platform::text::toUpperAscii(name) + ") " + common::GetPhrase(6868) + "\n" +
                               common::GetPhrase(6867),
                           common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(3845));
    }
    std::error_code ec;
    fs::create_directories(folder + name + "/catalogue", ec);
    if (ec) {
        common::ShowRunTimeError(75, folder + name + ": " + ec.message());
        return {};
    }
    if (type == 3)
        publishJob().CataloguePath = common::AddBackslash(folder + name);
    return name;
}

} // namespace reports
