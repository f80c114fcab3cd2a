/*
 * Reports the progress of a counted job in a small dialog of fixed size. start() sets the caption
 * and puts the bar at 1, then the job's own loop calls step() for each item. The dialog runs no
 * event loop of its own, so step() pumps events itself to get painted. ProgressFor decides from
 * the item's place and the total whether the window is brought up.
 */
#include "webpub/frmprogress.h"

#include "webpub/records.h"

#include "common/phrasetext.h"
#include "common/qttext.h"
#include "common/screenmode.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace webpub {

namespace {

constexpr int kPhraseSource = 6701, kPhraseCaption = 6702;

} // namespace

FrmProgress::FrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_frameSource(new QGroupBox(this)),
      m_frameProgress(new QGroupBox(this)), m_source(new QLabel(m_frameSource)), m_status(new QLabel(m_frameProgress)),
      m_bar(new QProgressBar(m_frameProgress))
{
    setObjectName("FrmProgress");
    setWindowTitle("Web Progress Bar");
    m_bar->setRange(0, 100);
    m_bar->setFormat("%p%");
    m_bar->setTextVisible(true);
    auto* source = new QVBoxLayout(m_frameSource);
    source->addWidget(m_source);
    auto* progress = new QVBoxLayout(m_frameProgress);
    progress->addWidget(m_bar);
    progress->addWidget(m_status);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frameSource);
    layout->addWidget(m_frameProgress);
    setFixedSize(420, 190);
    m_frameSource->setTitle(common::PhraseText(kPhraseSource));
    m_frameProgress->setTitle(QString());
    setWindowTitle(common::PhraseText(kPhraseCaption));
}

void FrmProgress::start(int captionPhrase, bool withStatus)
{
    m_bar->setValue(1);
    setWindowTitle(common::PhraseText(captionPhrase));
    m_status->setVisible(withStatus);
}

void FrmProgress::step(long j, long n, const std::string& itemName)
{
    const ProgressStep p = ProgressFor(j, n);
    m_frameProgress->setTitle(common::QtText(p.caption));
    m_source->setText(common::QtText(itemName));
    QCoreApplication::processEvents();
    m_bar->setValue(p.percent);
    // Title, item name and bar are already up to date here, so the window is right whenever a
    // later step brings it up.
    if (!p.showWindow)
        return;
    common::CentreOnScreen(this);
    show();
    ++m_broughtUp;
    // The caller goes on working in this same thread, so the window just shown would stay
    // unpainted without this second pass.
    QCoreApplication::processEvents();
}

void FrmProgress::setStatus(const std::string& text)
{
    m_status->setText(common::QtText(text));
}

} // namespace webpub
