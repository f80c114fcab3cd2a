/*
 * Shows a small window with two centred lines of text, at most one at a time. ShowSecondaryAction
 * makes it when there is none and otherwise changes its text. It deletes itself on closing, and
 * the shared QPointer then turns null, so the next call makes a new one.
 */
#include "results/frmsecondaryaction.h"

#include "windowguards.h"


#include "common/phrases.h"
#include "common/screenmode.h"

#include <platform/placement.h>
#include <platform/text.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace results {

namespace {


QPointer<frmSecondaryAction>& shown()
{
    static QPointer<frmSecondaryAction> window;
    return window;
}

} // namespace

frmSecondaryAction::frmSecondaryAction(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Tool)
{
    const common::ScreenLayout& layout = common::screenLayout();
    const platform::ui::ScreenScale scale{layout.ScaleX, layout.ScaleY};
    // Sizes and positions here are in twips and pass through the screen scale, so the labels keep
    // their place within the window on other layouts.
    setFixedSize(platform::ui::twipsToRect(0, 0, 6045, 1965, scale).size());
    setWindowTitle(QtText(common::GetPhrase(48) + " " + common::GetPhrase(1245)));
    m_upper = new QLabel(this);
    m_lower = new QLabel(this);
    QFont upperFont = m_upper->font();
    upperFont.setPointSizeF(9.75);
    m_upper->setFont(upperFont);
    m_lower->setWordWrap(true);
    for (QLabel* label : {m_upper, m_lower}) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("color: #0000ff;");
    }
    platform::ui::placeInTwips(*m_upper, 120, 240, 5805, 420, scale);
    platform::ui::placeInTwips(*m_lower, 120, 780, 5805, 780, scale);
}

void frmSecondaryAction::setLines(const std::string& line1, const std::string& line2)
{
    m_upper->setText(QtText(line1));
    m_lower->setText(QtText(line2));
}

void ShowSecondaryAction(const std::string& line1, const std::string& line2)
{
    if (!shown())
        shown() = new frmSecondaryAction;
    shown()->setAttribute(Qt::WA_DeleteOnClose);
    shown()->setLines(line1, line2);
    common::CentreOnScreen(shown());
    shown()->show();
    // Gives the window a chance to paint now, because a caller busy with long work may not return
    // to the event loop for some time.
    QCoreApplication::processEvents();
}

void HideSecondaryAction()
{
    if (shown())
        shown()->close();
    // Deletion on close happens later, from the event loop. Clearing the pointer now keeps a
    // following ShowSecondaryAction from reusing a window about to go.
    shown() = nullptr;
}

frmSecondaryAction* secondaryActionWindow()
{
    return shown();
}

} // namespace results
