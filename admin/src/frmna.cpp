/*
 * Runs the program's main frame: Form_Load sizes and shows the window, asks for the password, has
 * one set if none is stored, and only then puts the menu into the MDI area. A false return means
 * that no menu was opened.
 */
#include "admin/frmna.h"

#include "admin/norqmenb.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/phrasetext.h"
#include "common/programend.h"
#include "common/screenmode.h"
#include "common/singleinstance.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

namespace admin {
namespace {

// Turns the stored twips into pixels: 9600 twips at 15 per pixel give 640. Without a usable frame
// size it falls back to 640 x 480.
QSize layoutFrameSize()
{
    const common::ScreenLayout& layout = common::screenLayout();
    if (layout.FrameWidth <= 0 || layout.FrameHeight <= 0)
        return QSize(640, 480);
    return QSize(layout.FrameWidth / layout.TwipsPerPixelX, layout.FrameHeight / layout.TwipsPerPixelY);
}

} // namespace

frmNA::frmNA(LogOnCheck check, std::string callingUser, QWidget* parent)
    : QMainWindow(parent), m_check(std::move(check)), m_callingUser(std::move(callingUser))
{
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
}

bool frmNA::Form_Load()
{
    common::InitScreenMode();
    resize(layoutFrameSize());
    common::CentreOnScreen(this);
    show();
    setWindowTitle(common::PhraseText(4227));
    LogOnAccepted = false;
    QApplication::processEvents();
    frmPWord logOn(m_check, this);
    common::runModal(logOn);
    LogOnAccepted = logOn.LogOnAccepted;
    if (!LogOnAccepted)
        return false;
    if (m_check.store.state == PasswordStore::State::NotSet && !setPasswordFirst()) {
        LogOnAccepted = false;
        return false;
    }
    QApplication::processEvents();
    // The menu gets a callback that closes this frame, so it need not know the frame's type.
    m_menu = new norqmenb(m_area, m_callingUser, [this] { close(); });
    QMdiSubWindow* sub = m_area->addSubWindow(m_menu, Qt::FramelessWindowHint);
    sub->showMaximized();
    m_menu->Cmd_userlist->setFocus();
    common::MoveClearOfTaskbar(this);
    return true;
}

// The first log-on of a site: nothing more opens until a password is stored.
bool frmNA::setPasswordFirst()
{
    frmSetPassword dialog(m_check.storeFile, this);
    common::runModal(dialog);
    return dialog.Saved;
}

// Holds the frame at its layout size or above: with a least size of 640 x 480, 600 x 500 becomes
// 640 x 500. The inner resize brings another event, which finds nothing left to correct.
void frmNA::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    const QSize least = layoutFrameSize();
    if (width() < least.width() || height() < least.height())
        resize(std::max(width(), least.width()), std::max(height(), least.height()));
}

} // namespace admin
