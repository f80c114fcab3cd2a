/*
 * Builds the About dialog and starts the system information tool from its second button.
 * StartSysInfo asks SystemInfoProgram for a path from the registry and shows a message if there is
 * none or if the program doesn't start. The dialog's texts come from the phrase table by number,
 * except for that button's caption.
 */
#include "common/frmabout.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/registryaccess.h"
#include "common/setupfile.h"

#include <platform/process.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {
namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(PhraseText(1747));
    m_title = wrappedLabel(PhraseText(1748) + "\n" + PhraseText(6271), this);
    // The font is changed on a copy, so it takes effect only when it is set back on the label.
    QFont big = m_title->font();
    big.setBold(true);
    m_title->setFont(big);
    // Every installation names its release: a user reporting a fault needs it.
    const QString version = PhraseText(6961) + " : " + QtText(GetProgramRelease());
    m_version = wrappedLabel(version, this);
    m_disclaimer = wrappedLabel(PhraseText(4008) + " " + PhraseText(4009) + " " + PhraseText(4010), this);
    m_ok = new QPushButton(PhraseText(1), this);
    m_ok->setDefault(true);
    m_sysInfo = new QPushButton("&System Info...", this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_sysInfo, &QPushButton::clicked, this, [] { StartSysInfo(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sysInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    layout->addSpacing(12);
    layout->addWidget(m_disclaimer);
    layout->addLayout(buttons);
    // The labels wrap, so without a minimum width the dialog could open narrow and tall.
    setMinimumWidth(420);
}

// Tries the full program path first, then the shared tools folder with the program name added. An
// empty first value falls through to the second. The second candidate must exist as a file, while
// the first is returned unchecked and a wrong one shows up when StartSysInfo tries to start it.
// Empty means not found.
std::string SystemInfoProgram()
{
    std::string program;
    if (ReadRegistryValue("HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", program) && !program.empty())
        return program;
    std::string folder;
    if (ReadRegistryValue("HKLM\\SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", folder)) {
        const std::string candidate = AddBackslash(folder) + "MSINFO32.EXE";
        if (fileExists(candidate))
            return candidate;
    }
    return {};
}

void StartSysInfo()
{
    const std::string program = SystemInfoProgram();
    if (program.empty()) {
        BeepMsgBox(GetPhrase(1746), MB_OK, MB_ICONNONE, programTitle());
        return;
    }
    platform::ChildProcess tool;
    if (!tool.start(program, {})) {
        BeepMsgBox(GetPhrase(1746), MB_OK, MB_ICONINFORMATION, GetPhrase(3845));
        return;
    }
    // The click handler does not return until the tool has ended.
    tool.waitForExit();
}

} // namespace common
