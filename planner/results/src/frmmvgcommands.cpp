// The results window's own commands: the toolbar by button key, the panel
// buttons, the help texts of the status bar, the description column, Internet,
// Help and the report style.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/picturebox.h"
#include "results/viewerstate.h"



#include "common/frmabout.h"
#include "common/help.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/viewersettings.h"

#include <platform/ini.h>
#include <platform/process.h>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace results {
namespace {

using common::PhraseText;

// What each toolbar button does, by its key: the menu item whose command it
// runs; none for the solution-stepping buttons, which do nothing here.
struct ButtonCommand {
    const char* key;
    const char* menu;
    int index;
};
constexpr ButtonCommand kButtonCommands[] = {
    {"Back", "mnuFile", 1},         {"Save", "mnuFile", 4},
    {"Print", "mnuPrnOrder", 1},    {"PPreview", "mnuPrevwOrder", 1},
    {"Product Name/Code", "mnuView", 6}, {"Change Pack Colour", "mnuColour", 1},
    {"3D Image", "mnuImage", 1},    {"Add Image", "mnuImage", 2},
    {"Zoom", "mnuView", 1},         {"Last Soln", nullptr, 0},
    {"Next Soln", nullptr, 0},      {"Jump Soln", nullptr, 0},
    {"WPP", "mnuWPP", 2},           {"Editor", "mnuEdit", 4},
    {"CreatePDF", "mnuPDF", 1},     {"emailPDF", "mnuAttach", 2},
};

// The help topics the Help menu's items 4 to 6 show, and the results window's own.
constexpr std::size_t kResultsHelpTopic = 3;
constexpr std::size_t kHelpItemTopics[3] = {4, 12, 18};

// The help texts of the status bar's first panel: a control's text on getting
// the focus, and the panel emptied (or one blank) when it loses it.
class StatusTexts : public QObject {
public:
    using Text = std::function<QString()>;
    StatusTexts(QLabel* panel, QObject* parent) : QObject(parent), m_panel(panel) {}
    void add(QWidget* control, Text onFocus, const char* onLeave)
    {
        if (control == nullptr)
            return;
        m_texts[control] = {std::move(onFocus), onLeave};
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto found = m_texts.find(watched);
        if (found == m_texts.end())
            return false;
        if (event->type() == QEvent::FocusIn && found->second.onFocus)
            m_panel->setText(found->second.onFocus());
        else if (event->type() == QEvent::FocusOut && found->second.onLeave != nullptr)
            m_panel->setText(found->second.onLeave);
        return false;
    }

private:
    struct Entry {
        Text onFocus;
        const char* onLeave; // null: the text stays
    };
    QLabel* m_panel;
    std::map<QObject*, Entry> m_texts;
};

} // namespace

void frmMVG::wireCommands()
{
    for (int i = 1; i <= 20; ++i)
        wireAction(toolButton(i), [this, i] { tbargMVGButtonClick(i); });
    for (int16_t i = 1; i <= 2; ++i) {
        wireAction(menuItem("mnuDesc", i), [this, i] { mnuDescClick(i); });
        wireAction(menuItem("mnuRPTStyle", i), [this, i] { mnuRPTStyleClick(i); });
    }
    wireAction(menuItem("mnuInternet", 1), [] { mnuInternetClick(1); });
    for (int i : {1, 2, 3, 4, 5, 6, 8})
        wireAction(menuItem("mnuHelp", i), [this, i] { mnuHelpClick(i); });
    connect(m_commands["cmdFO"], &QPushButton::clicked, this, [this] {
        showViewPanel(4);
        m_commands["cmdFO"]->setFocus();
    });
    connect(m_commands["cmdCP"], &QPushButton::clicked, this, [this] { showViewPanel(5); });
    wireStatusTexts();
}

// A menu item's command, run as its click runs it, also while the item is
// disabled or hidden (the toolbar and the right-click menu reach it so).
void frmMVG::runMenuItem(const std::string& menu, int index)
{
    if (QAction* item = menuItem(menu, index); item != nullptr && item->menu() == nullptr)
        emit item->triggered(item->isChecked());
}

void frmMVG::tbargMVGButtonClick(int button)
{
    QAction* pressed = toolButton(button);
    if (pressed == nullptr)
        return;
    const std::string key = pressed->data().toString().toStdString();
    for (const ButtonCommand& command : kButtonCommands)
        if (key == command.key && command.menu != nullptr)
            runMenuItem(command.menu, command.index);
}

// Panel 4 the view boxes, 5 colours; the other panels hide.
void frmMVG::showViewPanel(int shown)
{
    for (int i = 1; i <= 5; ++i)
        m_panView[static_cast<std::size_t>(i)]->setVisible(i == shown);
    if (shown != 5)
        m_viewChanged = true;
}

void frmMVG::wireStatusTexts()
{
    auto* texts = new StatusTexts(m_status[1], this);
    for (const auto& [name, box] : m_checks)
        box->setObjectName(QString::fromStdString(name));
    struct Fixed {
        const char* name;
        QWidget* control;
        int phrase;
    };
    const Fixed fixed[] = {{"chk3sw", m_checks["chk3sw"], 3945},           {"chk3sContent", m_checks["chk3sContent"], 3944},
                           {"chk3Oflaps", m_checks["chk3Oflaps"], 3672},   {"cmdCP", m_commands["cmdCP"], 1729},
                           {"cmdFO", m_commands["cmdFO"], 3990},           {"CmdOR", m_commands["CmdOR"], 1730},
                           {"cmdRot", m_commands["cmdRot"], 3835},         {"CmdFP", m_commands["CmdFP"], 3991},
                           {"CmdSummary", m_commands["CmdSummary"], 1731}, {"MhgViews", m_views, 3986}};
    for (const Fixed& f : fixed) {
        f.control->setObjectName(f.name);
        const int number = f.phrase;
        texts->add(f.control, [number] { return PhraseText(number); }, "");
    }
    m_cmdFormat->setObjectName("CmdFormat");
    texts->add(m_cmdFormat, [this] { return PhraseText(m_formatSwitch != 0 ? 636 : 635); }, nullptr);
    const char* const turns[4] = {" 0", " 90", " 180", " 270"};
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* option = m_opt3Rot[static_cast<std::size_t>(i)];
        option->setObjectName(QString("Opt3Rot(%1)").arg(i));
        const std::string turn = turns[i - 1];
        texts->add(option, [turn] { return QtText(common::GetPhrase(3987) + turn + "\xB0"); }, nullptr);
    }
    for (int i = 1; i <= 4; ++i)
        texts->add(picture(i), nullptr, " ");
}

void frmMVG::mnuDescClick(int16_t index)
{
    for (int16_t i = 1; i <= 2; ++i)
        if (QAction* item = menuItem("mnuDesc", i))
            item->setChecked(i == index);
    common::SaveDescColumn(index);
}

void frmMVG::mnuRPTStyleClick(int16_t index)
{
    for (int16_t i = 1; i <= 2; ++i)
        if (QAction* item = menuItem("mnuRPTStyle", i))
            item->setChecked(i == index);
    viewerState().ReportStyle = index;
}

// The product's web page is the installation's: [Internet] ProductPage of the
// site set-up file. Without one the item does nothing.
void frmMVG::mnuInternetClick(int16_t index)
{
    if (index != 1)
        return;
    const std::string address =
        platform::ini::getString(common::appFolder() + "zqsetup.ini", "Internet", "ProductPage", "", 1024);
    if (!address.empty())
        platform::openDocument(address);
}

void frmMVG::mnuHelpClick(int16_t index)
{
    switch (index) {
    case 1:
    case 2: common::ShowHtmlHelp(index); break;
    case 3: common::ShowDialogHelp(4); break;
    case 4:
    case 5:
    case 6: {
        const auto& topics = common::helpTopicTable();
        const std::string& folder = common::pathTable().HelpFolder;
        common::programHelpFile() = folder + topics[kHelpItemTopics[index - 4]].file;
        common::ShowHtmlHelp(1);
        common::programHelpFile() = folder + topics[kResultsHelpTopic].file;
        break;
    }
    case 8: {
        common::frmAbout about(this);
        common::runModal(about);
        break;
    }
    default: break;
    }
}

void frmMVG::CopyGraphicsWithProgress()
{
    copyToClipboard(6, 699);
}

} // namespace results
