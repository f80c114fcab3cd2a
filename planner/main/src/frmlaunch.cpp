/*
 * Builds a fixed-size dialog of two stacked labels, created without text, under a title joined
 * from two phrases. It is centred last, when both labels are in the layout.
 */
#include "planner/frmlaunch.h"

#include "common/phrasetext.h"
#include "common/screenmode.h"

#include <QLabel>
#include <QVBoxLayout>

namespace planner {

using common::PhraseText;

frmLaunch::frmLaunch(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setWindowTitle(PhraseText(1245) + " " + PhraseText(48));
    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel;
    lblLaunch = new QLabel;
    layout->addWidget(lblMessage);
    layout->addWidget(lblLaunch);
    common::CentreOnScreen(this);
}

} // namespace planner
