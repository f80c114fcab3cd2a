/*
 * Builds the copy window and hands the copier a set of callbacks that write into its labels and
 * bar. They touch widgets, so they must run on the GUI thread. setCaption and setValue also run
 * the event loop; texts set in between, such as the file name, are painted at the next of these
 * calls.
 */
#include "launcher/frmfilecopy.h"

#include "common/qttext.h"
#include "common/screenmode.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace launcher {
namespace {

// The layout gives the children to the box, so labels made without a parent get their owner here.
QGroupBox* framed(QWidget* parent, std::initializer_list<QWidget*> children)
{
    auto* frame = new QGroupBox(parent);
    auto* layout = new QVBoxLayout(frame);
    for (QWidget* child : children)
        layout->addWidget(child);
    return frame;
}

} // namespace

FrmFileCopy::FrmFileCopy(QWidget* parent) : QDialog(parent)
{
    // A tool window keeps out of the taskbar; no close box while it copies.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    common::TrimSystemMenu(this);
    lblcFrom = new QLabel;
    lblcTo = new QLabel;
    lblcFile = new QLabel;
    pbgtFileCopy = new QProgressBar;
    pbgtFileCopy->setRange(0, 100);
    pbgtFileCopy->setMinimumWidth(360);
    frameFrom = framed(this, {lblcFrom});
    frameTo = framed(this, {lblcTo});
    fra3Copy = framed(this, {pbgtFileCopy, lblcFile});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameFrom);
    layout->addWidget(frameTo);
    layout->addWidget(fra3Copy);
    // The window follows the size its contents ask for: a longer path widens it, and the user
    // can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::CentreOnScreen(this);
}

common::HelpCopyProgress FrmFileCopy::progress()
{
    common::HelpCopyProgress p;
    p.setCaption = [this](const std::string& caption) {
        setWindowTitle(common::QtText(caption));
        show();
        QApplication::processEvents();
    };
    p.setFrames = [this](const std::string& from, const std::string& to) {
        lblcFrom->setText(common::QtText(from));
        lblcTo->setText(common::QtText(to));
    };
    p.setFileName = [this](const std::string& name) { lblcFile->setText(common::QtText(name)); };
    p.setValue = [this](int value) {
        pbgtFileCopy->setValue(value);
        QApplication::processEvents();
    };
    // Replaces the bar's own format: the text "40" is shown as "40%".
    p.setBarCaption = [this](const std::string& text) { pbgtFileCopy->setFormat(common::QtText(text) + "%"); };
    // Only hides the window; deleting it stays with its owner.
    p.close = [this] { hide(); };
    return p;
}

} // namespace launcher
