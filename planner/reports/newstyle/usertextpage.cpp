/*
 * Edits six lines of user text, each padded to a fixed width, and the font they are shown in. The
 * shared array common::userTextLines() stands between the fields, the load and the settings file:
 * fill loads it from the load's property or else from the language's defaults, and store and apply
 * refresh it from the fields before writing. Store writes to the load and the defaults, apply to
 * the defaults alone. Reset and clear change only the fields, so current can still bring the
 * shared lines back.
 */
#include "reports/usertextpage.h"

#include "dialogparts.h"
#include "reports/pagesettings.h"
#include "settingsreader.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/usertext.h"

#include "platform/ini.h"

#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

using common::PhraseText;

namespace {

// Returned by reference, so setFontChooser replaces the one chooser that both this page and
// ChooseFont call. An empty optional means the user cancelled.
FontChooser& fontChooser()
{
    static FontChooser chooser = [](QWidget* owner, const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        QFont font = QFontDialog::getFont(&ok, current, owner);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    return chooser;
}

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}
// One section per language, for example usertext2 for language 2. It is built on each call, so a
// change of language takes effect at once.
std::string userTextSection()
{
    return "usertext" + std::to_string(common::pathTable().Language);
}

} // namespace

std::optional<QFont> ChooseFont(QWidget* owner, const QFont& current)
{
    return fontChooser()(owner, current);
}

void setFontChooser(FontChooser chooser)
{
    fontChooser() = std::move(chooser);
}

// Gives a line its exact width, cutting or padding as needed. Fill cuts the joined text at
// multiples of 70, so a line of another length would shift those after it.
std::string UserTextLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    text.resize(kUserTextWidth, ' ');
    return text;
}

namespace {

// A line as its field shows it: without the blanks that pad it to its width, so
// a field of a blank line still takes what is typed (the line is padded again when read back).
QString shownLine(const std::string& line)
{
    const std::size_t end = line.find_last_not_of(' ');
    return QString::fromStdString(end == std::string::npos ? std::string() : line.substr(0, end + 1));
}

} // namespace

UserTextPage::UserTextPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("UserTextTab");
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString("txtcUsrtxt(%1)").arg(i));
        edit->setMaxLength(static_cast<int>(kUserTextWidth));
        edit->setFont(QFont("Courier New"));
        // Key presses in a field go to that field first; the filter lets the page see the arrow
        // keys before it does.
        edit->installEventFilter(this);
        // Each field spans the five columns that the five buttons share in row 6.
        grid->addWidget(edit, static_cast<int>(i), 0, 1, 5);
        m_lines[i] = edit;
    }
    struct Button {
        const char* name;
        int caption;
        void (UserTextPage::*action)();
    };
    const Button buttons[] = {{"CmdDefault(0)", 148, &UserTextPage::reset},
                              {"cmdClear(0)", 6422, &UserTextPage::clear},
                              {"cmdCurrent(0)", 6328, &UserTextPage::current},
                              {"CmdSave(0)", 147, &UserTextPage::apply},
                              {"cmdFont", 1374, &UserTextPage::chooseFont}};
    int column = 0;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(PhraseText(b.caption));
        button->setObjectName(b.name);
        connect(button, &QPushButton::clicked, this, b.action);
        grid->addWidget(button, 6, column++);
        if (b.action == &UserTextPage::apply)
            m_apply = button;
    }
    // The empty row below the buttons takes up spare height, so the lines and buttons stay
    // together at the top.
    grid->setRowStretch(7, 1);
}

void UserTextPage::fill()
{
    auto& lines = common::userTextLines();
    const GkHandle input = common::FindOuterByKey("nqInput");
    const std::string text = input > 0 ? common::GetStringProp(input, common::PropUserText).substr(0, 511) : "";
    // The status belongs to the property read just above, so no other kernel call may come between
    // them. A missing outer, a failed read or an empty text leads to the defaults.
    if (input <= 0 || common::LastKernelStatus() < 1 || text.empty()) {
        readDefaults(false);
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = UserTextLine(text.size() > 70 * i ? text.substr(70 * i, 70) : std::string());
    }
    const UserTextFont font = ReadUserTextFont();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m_lines[i]->setText(shownLine(lines[i]));
        // Without a stored name the fields keep the font they already have, at first the Courier
        // New set by the constructor.
        if (!font.Name.empty()) {
            QFont f(QString::fromStdString(font.Name));
            f.setPointSizeF(font.Size > 0 ? font.Size : 8);
            f.setBold(font.Bold != 0);
            f.setItalic(font.Italic != 0);
            m_lines[i]->setFont(f);
        }
    }
}

// With intoFields the defaults reach only the fields, and the shared lines stay as they were;
// otherwise they go into the shared lines and fill shows them afterwards.
void UserTextPage::readDefaults(bool intoFields)
{
    const auto defaults = ReadUserTextLines(common::pathTable().Language);
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        if (intoFields)
            m_lines[i]->setText(shownLine(defaults[i]));
        else
            common::userTextLines()[i] = defaults[i];
    }
}

void UserTextPage::linesFromFields()
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        common::userTextLines()[i] = UserTextLine(m_lines[i]->text().toStdString());
}

void UserTextPage::writeDefaults()
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        platform::ini::writeString(settingsFile(), userTextSection(), "text" + std::to_string(i + 1),
                                   common::userTextLines()[i]);
}

// Takes the fields into the shared lines first, because both the joined text and the defaults are
// built from those.
void UserTextPage::store()
{
    linesFromFields();
    GkHandle input = common::FindOuterByKey("nqInput");
    // An outer to carry the text is created only when a load is open. The key is set at once so
    // that the next lookup finds it.
    if (input <= 0 && common::currentLoad() > 0) {
        input = GkLoadNewBoxOuter(common::currentLoad());
        common::SetStringProp(input, common::PropKey, "nqInput");
    }
    std::string text;
    for (const std::string& line : common::userTextLines())
        text += line;
    // With no load the text still becomes the language's default below.
    if (input > 0)
        common::SetStringProp(input, common::PropUserText, text);
    writeDefaults();
}

void UserTextPage::reset()
{
    readDefaults(true);
    m_lines[0]->setFocus();
}

void UserTextPage::clear()
{
    for (QLineEdit* edit : m_lines)
        edit->clear();
    m_lines[0]->setFocus();
}

// Undoes typing, reset or clear by going back to the shared lines, which hold what the last fill,
// apply or store put there.
void UserTextPage::current()
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setText(shownLine(common::userTextLines()[i]));
    m_lines[0]->setFocus();
}

void UserTextPage::apply()
{
    linesFromFields();
    writeDefaults();
}

void UserTextPage::chooseFont()
{
    const std::optional<QFont> font = fontChooser()(this, m_lines[0]->font());
    if (!font)
        return;
    // The choice is shown and written to the settings file right away, so rejecting the dialog
    // later does not take it back.
    for (QLineEdit* edit : m_lines)
        edit->setFont(*font);
    const std::string file = settingsFile();
    platform::ini::writeString(file, "UTsettings", "Name", font->family().toStdString());
    platform::ini::writeString(file, "UTsettings", "Size", regionalFixed(font->pointSizeF(), 0));
    platform::ini::writeString(file, "UTsettings", "Bold", font->bold() ? "-1" : "0");
    platform::ini::writeString(file, "UTsettings", "Italic", font->italic() ? "-1" : "0");
}

bool UserTextPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i] != watched || (key != Qt::Key_Up && key != Qt::Key_Down))
                continue;
            const std::size_t next = key == Qt::Key_Down ? (i + 1) % 6 : (i + 5) % 6;
            m_lines[next]->setFocus();
            // Consumes the key, so the field does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace reports
