#include "launcher/frmfront.h"

#include "launcher/frmppath.h"
#include "launcher/gocommands.h"
#include "launcher/launchprogram.h"
#include "launcher/recentfiles.h"

#include "common/folders.h"
#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/screenmode.h"

#include "platform/ini.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <thread>
#include <tuple>

namespace launcher {
namespace {

constexpr int kGoPlannerHint = 1663, kGoViewerHint = 1664;

QPushButton* goButton(QWidget* parent, int tip)
{
    auto* button = new QPushButton(common::PhraseText(1231), parent);
    button->setToolTip(common::PhraseText(tip));
    button->setFixedSize(61, 33);
    button->setDefault(tip == kGoPlannerHint);
    return button;
}

} // namespace

std::function<float(const QWidget*)>& frontColourCount()
{
    static std::function<float(const QWidget*)> count = common::GetNumColors;
    return count;
}

std::function<bool(const std::string&)>& frontOpenAddress()
{
    static std::function<bool(const std::string&)> open = platform::openDocument;
    return open;
}

frmFront::frmFront(QWidget* frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setWindowTitle(common::PhraseText(6016));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);

    FraModule1 = new QGroupBox(common::PhraseText(1667), this);
    CmdLaunch1 = goButton(FraModule1, kGoPlannerHint);
    auto* planning = new QGridLayout(FraModule1);
    planning->setColumnStretch(0, 1);
    planning->addWidget(CmdLaunch1, 0, 1, Qt::AlignRight);

    FraModule2 = new QGroupBox(common::PhraseText(1668), this);
    CmdLaunch2 = goButton(FraModule2, kGoViewerHint);
    optViewer1 = new QRadioButton(common::PhraseText(1669), FraModule2);
    optViewer2 = new QRadioButton(common::PhraseText(1670), FraModule2);
    optViewer1->setChecked(true);
    auto* saved = new QGridLayout(FraModule2);
    saved->addWidget(optViewer1, 0, 0);
    saved->addWidget(optViewer2, 0, 1);
    saved->addWidget(CmdLaunch2, 0, 2, Qt::AlignRight);

    statusText = new QLabel(common::PhraseText(kGoPlannerHint), this);
    statusText->setFrameShape(QFrame::StyledPanel);
    menuBar = new QMenuBar(this);
    buildMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    tbargNMENU = new QToolBar(this);
    for (auto [key, tip] : {std::pair{"Open", 1662}, std::pair{"WPP", 6875}, std::pair{"wizard", 4654}}) {
        QAction* button = tbargNMENU->addAction(QString::fromLatin1(key));
        button->setObjectName(QString::fromLatin1(key));
        button->setToolTip(common::PhraseText(tip));
        connect(button, &QAction::triggered, this, [this, key = std::string(key)] { toolButtonClick(key); });
    }
    layout->addWidget(tbargNMENU);
    layout->addWidget(FraModule1);
    layout->addWidget(FraModule2);
    layout->addStretch(1);
    layout->addWidget(statusText);
    connect(CmdLaunch1, &QPushButton::clicked, this, [this] { CmdLaunch1_Click(); });
    connect(CmdLaunch2, &QPushButton::clicked, this, [this] { CmdLaunch2_Click(); });
    CmdLaunch1->installEventFilter(this);
    CmdLaunch2->installEventFilter(this);
    chooseRunMode(ReadRunMode() == kRunStraightToResults ? 2 : 1);
    ShowRecentFiles();
    checkColours();
    actions.at("mnuFile7")->setEnabled(!platform::text::trim(common::pathTable().UserId).empty());
}

// The pictures need more than 256 colours to be read.
void frmFront::checkColours()
{
    const float colours = frontColourCount() ? frontColourCount()(this) : 0.0f;
    if (colours <= 0.0f || colours > 256.0f)
        return;
    common::BeepMsgBox(common::GetPhrase(1584) + " " + std::to_string(static_cast<long long>(colours)) + " " +
                           common::GetPhrase(935) + "\n\n" + common::GetPhrase(1585) + "\n" + common::GetPhrase(1586) +
                           "\n\n" + common::GetPhrase(1587),
                       common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(48));
}

void frmFront::ShowRecentFiles()
{
    const RecentFiles recent = ReadRecentFiles();
    bool any = false;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        QAction* entry = actions.at("mnuFile" + std::to_string(7 + i));
        entry->setVisible(!recent[i].empty());
        entry->setText(
            QStringLiteral("&%1. %2").arg(i + 1).arg(QString::fromStdString(common::ShortenLoadFilePath(recent[i]))));
        any = any || !recent[i].empty();
    }
    actions.at("mnuFile11")->setVisible(any);
}

void frmFront::toolButtonClick(const std::string& key)
{
    if (key == "Open")
        mnuOpen_Click();
    else if (key == "WPP")
        actions.at("mnuwpp1")->trigger();
    else if (key == "wizard")
        chooseRunMode(2);
}

void frmFront::mnuOpen_Click()
{
    std::string subCaption;
    if (!ChooseLoadFile(this, m_dialogFolder, subCaption))
        return;
    AddRecentFile(fileToOpen());
    ShowRecentFiles();
    LaunchProgram(m_frame, "", subCaption, "");
}

void frmFront::buildMenus()
{
    auto add = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> act) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, std::move(act));
        actions[name] = action;
        return action;
    };
    QMenu* file = menuBar->addMenu(common::PhraseText(5));
    add(file, "mnuFile1", common::PhraseText(89), [this] {
        mnuOpen_Click();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QMenu* recall = file->addMenu(common::PhraseText(6235));
    add(recall, "mnuview1", common::PhraseText(1968),
        [this] { LaunchSolutionViewer(m_frame, 1, "Saved Container(s)", ""); });
    add(recall, "mnuview2", common::PhraseText(1969),
        [this] { LaunchSolutionViewer(m_frame, 2, "Saved Container(s)", ""); });
    file->addSeparator();
    add(file, "mnuFile4", common::PhraseText(92), [this] { RunSiteAdministrator(); });
    add(file, "mnuFile5", common::PhraseText(4667), [this] {
        frmPpath details(this);
        common::runModal(details);
    });
    file->addSeparator();
    for (int n = 1; n <= 4; ++n) {
        add(file, ("mnuFile" + std::to_string(6 + n)).c_str(), QString::number(n),
            [this, n] { OpenRecentFile(m_frame, ReadRecentFiles()[static_cast<std::size_t>(n - 1)]); });
    }
    actions["mnuFile11"] = file->addSeparator();
    add(file, "mnuFile12", common::PhraseText(8), [this] { mnuExit_Click(); });

    QMenu* settings = menuBar->addMenu(common::PhraseText(6236));
    QMenu* mode = settings->addMenu(common::PhraseText(4661));
    auto* modes = new QActionGroup(this);
    for (int index : {1, 2}) {
        QAction* action = add(mode, index == 1 ? "mnuMode1" : "mnuMode2", common::PhraseText(index == 1 ? 4662 : 4663),
                              [this, index] { chooseRunMode(index); });
        action->setCheckable(true);
        modes->addAction(action);
    }
    QMenu* publisher = menuBar->addMenu(common::PhraseText(6925));
    add(publisher, "mnuwpp1", common::PhraseText(6924),
        [this] { LaunchWebPublisher(m_frame, "", common::GetPhrase(6924)); });
    // The maker's pages are the installation's: [Internet] of the site set-up
    // file; an entry without its address stays disabled.
    QMenu* internet = menuBar->addMenu(common::PhraseText(1225));
    const platform::ini::Profile setup = platform::ini::Profile::read(common::appFolder() + "zqsetup.ini");
    for (auto [name, phrase, key] :
         {std::tuple{"mnuInternet0", 1226, "ProductPage"}, std::tuple{"mnuInternet1", 1229, "UpdatesPage"}}) {
        const std::string address = setup.getString("Internet", key, "", 1024);
        add(internet, name, common::PhraseText(phrase), [address] {
            if (frontOpenAddress())
                frontOpenAddress()(address);
        })->setEnabled(!address.empty());
    }
    QMenu* help = menuBar->addMenu(common::PhraseText(7));
    add(help, "mnuHelp0", common::PhraseText(20), [] { common::ShowHtmlHelp(1); });
    help->addSeparator();
    add(help, "mnuHelp6", common::PhraseText(4419), [this] {
        common::frmAbout about(this);
        common::runModal(about);
    });
}

bool frmFront::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        statusText->setText(common::PhraseText(watched == CmdLaunch2 ? kGoViewerHint : kGoPlannerHint));
    else if (event->type() == QEvent::FocusOut)
        statusText->setText(common::PhraseText(kGoPlannerHint));
    return QWidget::eventFilter(watched, event);
}

void frmFront::chooseRunMode(int index)
{
    actions.at("mnuMode1")->setChecked(index == 1);
    actions.at("mnuMode2")->setChecked(index != 1);
    WriteRunMode(index == 1 ? kRunNormal : kRunStraightToResults);
}

void frmFront::CmdLaunch1_Click()
{
    GoPlanner(m_frame, actions.at("mnuMode1")->isChecked() ? kRunNormal : kRunStraightToResults);
}

void frmFront::CmdLaunch2_Click()
{
    GoViewer(m_frame, optViewer1->isChecked() ? 1 : 2);
}

// The site administrator with the user's id as its whole command line; the
// frame waits hidden until it ends.
void frmFront::RunSiteAdministrator()
{
    platform::ChildProcess admin;
    const common::PathTable& p = common::pathTable();
    if (!admin.start(p.ExeFolder + "siteadmin", {p.UserId})) {
        common::BeepMsgBox(common::GetPhrase(785) + " (" + p.ExeFolder + "siteadmin)", common::MB_OK,
                           common::MB_ICONINFORMATION, common::GetPhrase(48));
        return;
    }
    if (m_frame)
        m_frame->hide();
    while (admin.isRunning()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_frame) {
        m_frame->show();
        m_frame->activateWindow();
    }
}

void frmFront::mnuExit_Click()
{
    common::ShowDialogHelp(2);
    if (m_frame)
        m_frame->close();
}

} // namespace launcher
