// The results window's own commands: the toolbar, the panel buttons, the help
// texts of the status bar, the description column, Internet, Help and the report
// style.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/picturebox.h"
#include "results/resultshelp.h"
#include "results/resultsreports.h"
#include "results/statustexts.h"
#include "results/viewerstate.h"

#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/viewersettings.h"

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

} // namespace

// Ties tool buttons, menu items and panel buttons to their commands and gives the controls their
// status bar texts. Tool buttons pass their number to the menus object, which decides what runs,
// while the menu items call a handler with their index. The two-way choices for description column
// and report style tick one item and store the index. Status texts are handed over as functions,
// so a phrase is looked up when the text is wanted and not when the window is built.
void frmMVG::wireCommands()
{
    for (int i = 1; i <= 20; ++i)
        wireAction(toolButton(i), [this, i] { m_menus->runButton(i); });
    for (int16_t i = 1; i <= 2; ++i) {
        wireAction(menuItem("mnuDesc", i), [this, i] { mnuDescClick(i); });
        wireAction(menuItem("mnuRPTStyle", i), [this, i] { mnuRPTStyleClick(i); });
    }
    wireAction(menuItem("mnuInternet", 1), [] { OpenProductPage(); });
    for (int16_t i : {1, 2, 3, 4, 5, 6, 8})
        wireAction(menuItem("mnuHelp", i), [this, i] { ShowResultsHelp(i, this); });
    connect(m_commands["cmdFO"], &QPushButton::clicked, this, [this] {
        showViewPanel(4);
        m_commands["cmdFO"]->setFocus();
    });
    connect(m_commands["cmdCP"], &QPushButton::clicked, this, [this] { showViewPanel(5); });
    wireStatusTexts();
}

// Panel 4 the view boxes, 5 colours; the other panels hide.
void frmMVG::showViewPanel(int shown)
{
    for (int i = 1; i <= 5; ++i)
        m_panView[static_cast<std::size_t>(i)]->setVisible(i == shown);
    // Opening the colours panel does not by itself count as a change to be saved.
    if (shown != 5)
        m_viewChanged = true;
}

void frmMVG::wireStatusTexts()
{
    auto* texts = new StatusTexts(m_status[1], this);
    // The map key becomes the object name, so a check box can be found by the same name in both
    // places.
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
        // Copied because the function outlives the local array it is built from.
        const int number = f.phrase;
        texts->add(f.control, [number] { return PhraseText(number); }, "");
    }
    m_cmdFormat->setObjectName("CmdFormat");
    // The phrase depends on m_formatSwitch at the moment of display, 636 when it is nonzero and
    // 635 otherwise, so the text follows the button's state.
    texts->add(m_cmdFormat, [this] { return PhraseText(m_formatSwitch != 0 ? 636 : 635); }, nullptr);
    const char* const turns[4] = {" 0", " 90", " 180", " 270"};
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* option = m_opt3Rot[static_cast<std::size_t>(i)];
        option->setObjectName(QString("Opt3Rot(%1)").arg(i));
        const std::string turn = turns[i - 1];
        // Builds the text from a shared phrase, the turn and a degree sign: option 2 gives phrase
        // 3987 followed by 90 degrees. The turn is held as a string of its own inside the
        // function.
        texts->add(option, [turn] { return QtText(common::GetPhrase(3987) + turn + "\xB0"); }, nullptr);
    }
    for (int i = 1; i <= 4; ++i)
        texts->add(picture(i), nullptr, " ");
}

// Ticks the chosen item and clears the other, passing over an item the menu lacks, then stores the
// choice through SaveDescColumn.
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
    // Held in the viewer state only for this window's life: Form_Unload sets it back to 0.
    viewerState().ReportStyle = index;
}

void frmMVG::CopyGraphicsWithProgress()
{
    CopyResultsToClipboard(*this, 6, 699);
}

} // namespace results
