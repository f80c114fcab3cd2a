/*
 * Builds a small white message window with an icon and two text lines, for the owner to fill in.
 * The labels start empty, and the layout fits the window to their contents.
 */
#include "common/frmlaunch.h"

#include "common/screenmode.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace common {

frmLaunch::frmLaunch(const QString& caption, QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint drops the default title bar buttons, so with the title hint alone the
    // bar shows just the caption.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    ImgLaunch = new QLabel(this);
    // Without an application icon the style's information icon is used, so the picture is not
    // blank.
    const QIcon icon = QApplication::windowIcon().isNull()
        ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
        : QApplication::windowIcon();
    ImgLaunch->setPixmap(icon.pixmap(48, 48));
    lblMessage = new QLabel(this);
    lblLaunch = new QLabel(this);
    lblMessage->setMinimumWidth(260);
    auto* layout = new QGridLayout(this);
    layout->addWidget(ImgLaunch, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblMessage, 0, 1);
    layout->addWidget(lblLaunch, 1, 1);
    // The window keeps to the layout's size hint, so it grows when longer text is set later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(this);
}

} // namespace common
