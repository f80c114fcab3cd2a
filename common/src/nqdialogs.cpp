/*
 * Builds one reusable three-button window, FrmCheckSolns, and lays it out anew for each question
 * nqDialogs asks. The window writes the answer and the tick box straight into its partner
 * nqDialogs, so callers read ReturnCode and showFlag rather than the modal result. ReturnCode must
 * be preset before ask, because closing the window without a button leaves it as it was.
 * AskPncAlert adds a setting that can suppress its question.
 */
#include "common/nqdialogs.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/screenmode.h"

#include <platform/ini.h>
#include <platform/placement.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace common {
namespace {

// The frame of a sizeable-less dialog in twips: 4 pixels a side and a 19-pixel
// caption at 15 twips a pixel.
constexpr int kFrameWidthTwips = 120;
// Two frame sides of 4 pixels and the caption of 19 make 27 pixels, and 27 times 15 is 405.
constexpr int kFrameHeightTwips = 405;

// Joins phrases with the separator, where number 0 adds no text of its own. With a newline, {3253,
// 0, 3254} gives two phrases with a blank line between them.
QString phrases(std::initializer_list<int> numbers, const char* separator)
{
    QString text;
    bool first = true;
    for (int n : numbers) {
        if (!first)
            text += separator;
        if (n != 0)
            text += PhraseText(n);
        first = false;
    }
    return text;
}

platform::ui::ScreenScale scale()
{
    return {screenLayout().ScaleX, screenLayout().ScaleY};
}

QLabel* icon(QWidget* parent, QStyle::StandardPixmap which)
{
    auto* label = new QLabel(parent);
    label->setPixmap(parent->style()->standardIcon(which).pixmap(32, 32));
    return label;
}

// Codes by button index: 0 No, 1 Yes, 2 Cancel.
constexpr int kNoButton = 0, kYesButton = 1, kCancelButton = 2;

} // namespace

FrmCheckSolns::FrmCheckSolns(nqDialogs& partner, QWidget* parent) : QDialog(parent), m_partner(partner)
{
    setWindowTitle("Auto Detect Solution/Graphics");
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_show = new QCheckBox(PhraseText(1268), this);
    static const char* const captions[] = {"No", "Yes", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { press(i); });
    }
    m_buttons[kNoButton]->hide();
    m_buttons[kYesButton]->setDefault(true);
    m_question = icon(this, QStyle::SP_MessageBoxQuestion);
    m_caution = icon(this, QStyle::SP_MessageBoxWarning);
    m_caution->hide();
}

void FrmCheckSolns::placeControl(QWidget& control, int left, int top, int width, int height)
{
    platform::ui::placeInTwips(control, left, top, width, height, scale());
}

void FrmCheckSolns::setWindowTwips(int width, int height)
{
    // Sizes are given for the whole window, but setFixedSize excludes the frame, so the frame is
    // taken off first: 7000 by 3405 leaves 6880 by 3000 twips.
    const QRect r = platform::ui::twipsToRect(0, 0, width - kFrameWidthTwips, height - kFrameHeightTwips, scale());
    setFixedSize(r.size());
}

// Turns the button index into the return code: No gives 1, Yes 2 and Cancel 3. Each button ends in
// accept, Cancel included, so the modal result does not tell them apart.
void FrmCheckSolns::press(int index)
{
    m_partner.showFlag = m_show->isChecked();
    m_partner.ReturnCode = static_cast<uint8_t>(index + 1);
    accept();
}

// Kind 1 shows OK and Cancel, using the Yes button for OK; other kinds show Yes, No and Cancel.
void nqDialogs::AlertDialog(uint8_t kind)
{
    FrmCheckSolns w(*this);
    const bool save = kind == 1;
    w.ImgQn()->hide();
    w.ImgCaution()->show();
    if (save) {
        w.setWindowTitle(PhraseText(1250));
        w.lblcWord()->setText(phrases({1246, 1247, 0, 1248, 1249}, "\n"));
        w.placeControl(*w.ImgCaution(), 270, 240, 480, 480);
        w.placeControl(*w.lblcWord(), 850, 270, 5655, 1065);
        w.CmdOpn(kYesButton)->setText(PhraseText(1));
        w.placeControl(*w.CmdOpn(kYesButton), 3385, 1680, 1440, 420);
        w.CmdOpn(kCancelButton)->setText(PhraseText(2));
        w.placeControl(*w.CmdOpn(kCancelButton), 5065, 1680, 1440, 420);
        w.CmdOpn(kNoButton)->hide();
        w.placeControl(*w.ChkShow(), 850, 2280, 5655, 375);
        w.setWindowTwips(7000, 3405);
    } else {
        w.setWindowTitle(PhraseText(1267));
        w.lblcWord()->setText(phrases({1263, 1264, 0, 1265, 0, 1266, 1249}, "\n"));
        w.placeControl(*w.ImgCaution(), 200, 240, 480, 480);
        w.placeControl(*w.lblcWord(), 1080, 240, 5655, 1935);
        // Yes (save, the default: it loses nothing) first, then No, then Cancel,
        // in the order the text names them.
        w.CmdOpn(kYesButton)->setText(PhraseText(30));
        w.placeControl(*w.CmdOpn(kYesButton), 1080, 2400, 1440, 420);
        w.CmdOpn(kNoButton)->setText(PhraseText(31));
        w.placeControl(*w.CmdOpn(kNoButton), 3300, 2400, 1440, 420);
        w.CmdOpn(kNoButton)->show();
        w.CmdOpn(kCancelButton)->setText(PhraseText(2));
        w.placeControl(*w.CmdOpn(kCancelButton), 5280, 2400, 1440, 420);
        w.placeControl(*w.ChkShow(), 1080, 3240, 5655, 375);
        w.setWindowTwips(7000, 4200);
    }
    w.ChkShow()->setChecked(false);
    // Closing the window by its title bar or Escape counts as Cancel.
    ReturnCode = 3;
    ask(w);
}

uint8_t nqDialogs::pncDlg()
{
    FrmCheckSolns w(*this);
    w.placeControl(*w.ImgQn(), 450, 285, 480, 480);
    w.ImgQn()->show();
    w.lblcWord()->setText(phrases({3253, 0, 3254}, "\n"));
    w.placeControl(*w.lblcWord(), 1080, 240, 5055, 850);
    w.CmdOpn(kNoButton)->setText(PhraseText(31));
    w.placeControl(*w.CmdOpn(kNoButton), 2040, 1320, 1125, 345);
    w.CmdOpn(kNoButton)->show();
    w.CmdOpn(kYesButton)->setText(PhraseText(30));
    w.placeControl(*w.CmdOpn(kYesButton), 3600, 1320, 1125, 345);
    w.CmdOpn(kCancelButton)->hide();
    w.setWindowTitle(PhraseText(3255));
    w.placeControl(*w.ChkShow(), 1080, 1920, 5055, 375);
    w.ChkShow()->setChecked(false);
    w.setWindowTwips(6690, 3015);
    // Here Cancel is hidden, and closing the window without a button counts as No.
    ReturnCode = 1;
    ask(w);
    return ReturnCode;
}

void nqDialogs::ask(FrmCheckSolns& window)
{
    // Cleared first because only press sets it; a window closed without a button then reports the
    // box as not ticked.
    showFlag = false;
    runModal(window);
}

uint8_t AskPncAlert()
{
    const std::string settings = pathTable().UserSettingsPath;
    // A stored -1 skips the question and answers 1, the code for No. A missing entry reads as 0,
    // so the question is asked.
    if (platform::ini::getInt(settings, "Main-Viewer", "pncAlert", 0) == -1)
        return 1;
    nqDialogs dialogs;
    const uint8_t answer = dialogs.pncDlg();
    // The tick box is stored with either answer: -1 when ticked, otherwise 0.
    if (answer == 1 || answer == 2)
        platform::ini::writeString(settings, "Main-Viewer", "pncAlert", dialogs.showFlag ? "-1" : "0");
    return answer;
}

} // namespace common
