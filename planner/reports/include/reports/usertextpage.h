#pragma once
// The User Text page of the settings dialog: the six lines of user text of the
// analysis, the user's default lines per language and the font they print in.

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace reports {

// The font chooser: the chosen font, or nothing when cancelled. Programs use
// QFontDialog; tests install a scripted one.
using FontChooser = std::function<std::optional<QFont>(QWidget* owner, const QFont& current)>;
void setFontChooser(FontChooser chooser);
// Asks the installed chooser.
std::optional<QFont> ChooseFont(QWidget* owner, const QFont& current);

// Line breaks become blanks, then the text is padded or cut to 70 characters.
std::string UserTextLine(std::string text);

class UserTextPage : public QWidget {
public:
    explicit UserTextPage(QWidget* parent = nullptr);

    // Fills the lines from the load's user text, or from the defaults when the
    // load has none, and the font from [UTsettings].
    void fill();
    // OK: the lines become the analysis's lines, in the load (creating "nqInput"
    // when it is missing) and as the language's defaults.
    void store();

    void reset();
    void clear();
    void current();
    void apply();
    void chooseFont();

    QLineEdit* line(int i) const { return m_lines[static_cast<std::size_t>(i)]; }
    QPushButton* applyButton() const { return m_apply; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The stored default lines into the fields (true) or into the analysis's lines.
    void readDefaults(bool intoFields);
    void linesFromFields();
    void writeDefaults();

    std::array<QLineEdit*, 6> m_lines{};
    QPushButton* m_apply = nullptr;
};

} // namespace reports
