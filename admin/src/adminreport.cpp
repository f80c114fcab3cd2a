/*
 * Prints the administrator's report: a heading with date and time, the installation's folders,
 * then each user's ID, name and private folder. The print dialog comes first, and a painter must
 * be running on the chosen printer before PageWriter draws. PageWriter keeps the font and the
 * height reached on the page, while the labels come from numbered phrases and the values from the
 * path table and the users file.
 */
#include "admin/adminreport.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/qttext.h"
#include "common/users.h"
#include "common/waitcursor.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <array>
#include <string>
#include <utility>

namespace admin {
namespace {

using common::PathTable;

// The print dialog's flags: the selection option marked and disabled, a device
// context returned, copies kept in the device settings, no print to a file.
constexpr int32_t kPrintFlags = 786693;

// Table order is print order. The size must match the entries: a missing one would be filled with
// a null member pointer, which the printing loop would then follow.
constexpr std::array<std::pair<int, std::string PathTable::*>, 16> kFolderLines{{
    {3486, &PathTable::RavoZererFolder},
    {3583, &PathTable::SystemFolder},
    {3506, &PathTable::PalletLoadsFolder},
    {3584, &PathTable::ImagesFolder},
    {3592, &PathTable::SharedWebFolder},
    {3591, &PathTable::PrivateWebFolder},
    {3587, &PathTable::GeneralDatabaseFolder},
    {3588, &PathTable::SharedDatabaseFolder},
    {3593, &PathTable::GlobalWebFolder},
    {3590, &PathTable::BagShapesFolder},
    {1320, &PathTable::GableShapesFolder},
    {5919, &PathTable::BottleShapesFolder},
    {7696, &PathTable::RectBottleShapesFolder},
    {1325, &PathTable::CaseShapesFolder},
    {1324, &PathTable::TrayShapesFolder},
    {1321, &PathTable::OvalShapesFolder},
}};

// A label: the phrase trimmed, then blanks up to width counted against the
// phrase as it stands (none when it is longer), then ":".
std::string label(int phrase, std::size_t width)
{
    const std::string text = common::GetPhrase(phrase);
    const std::string trimmed = platform::text::trim(text);
    // At width 22, a six-character phrase ending in a blank gives 5 characters, 16 blanks and the
    // colon. The size test keeps the unsigned subtraction from wrapping to a huge count.
    return trimmed + std::string(text.size() < width ? width - text.size() : 0, ' ') + ":";
}

// Lines down the page from the origin, half an inch in from the corner of the
// printable area, in the fixed-pitch font.
class PageWriter {
public:
    PageWriter(QPainter& painter, QPrinter& printer) : m_painter(painter), m_printer(printer)
    {
        // The resolution is in dots per inch, so 600 gives an origin of 300.
        m_origin = printer.resolution() / 2;
        m_y = m_origin;
        m_font.setFamilies({"Liberation Mono", "Courier New", "Monospace"});
        m_font.setStyleHint(QFont::TypeWriter);
        m_font.setBold(true);
    }
    // Must be called before the first line(): it hands the painter the same font that line()
    // measures with.
    void font(int points, bool underline = false)
    {
        m_font.setPointSize(points);
        m_font.setUnderline(underline);
        m_painter.setFont(m_font);
    }
    void line(const std::string& text = {})
    {
        // Measured for the printer, whose resolution differs from the screen's. drawText wants the
        // baseline, hence the ascent: at height 300 with ascent 100 and spacing 130, the text sits
        // on 400 and the next line starts at 430. Empty text still moves down by one line of the
        // current font.
        const QFontMetrics metrics(m_font, &m_printer);
        m_painter.drawText(m_origin, m_y + metrics.ascent(), common::QtText(text));
        m_y += metrics.lineSpacing();
    }
    // line() does not break pages itself, so the caller decides when to call this.
    void newPage()
    {
        m_printer.newPage();
        m_y = m_origin;
    }

private:
    QPainter& m_painter;
    QPrinter& m_printer;
    QFont m_font;
    int m_origin = 0;
    int m_y = 0;
};

} // namespace

void PrintAdminReport(QWidget* owner)
{
    const common::WaitCursor wait;
    // Cleared before the dialog so that a range from an earlier print does not carry over.
    common::printPageRange() = {};
    if (common::ShowPrintDlg(owner, kPrintFlags) != 0)
        return;
    QPrinter& printer = common::currentPrinter();
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        common::BeepMsgBox(common::GetPhrase(9971), common::MB_OK, common::MB_ICONCRITICAL, common::programTitle());
        return;
    }
    PageWriter page(painter, printer);

    page.font(20);
    page.line(std::string(8, ' ') + common::GetPhrase(5256) + std::string(7, ' '));
    page.font(12);
    page.line();
    // Read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    page.line(std::string(56, ' ') + "DATE:" + common::StoredText(locale.toString(now.date(), QLocale::ShortFormat)));
    page.line(std::string(56, ' ') + "TIME:" + common::StoredText(locale.toString(now.time(), QLocale::ShortFormat)));
    page.line();
    page.font(12, true);
    page.line(platform::text::trim(common::GetPhrase(4270)));

    page.font(10);
    const PathTable& paths = common::pathTable();
    for (const auto& [phrase, folder] : kFolderLines)
        page.line(label(phrase, 25) + paths.*folder);

    page.line();
    page.font(18);
    page.line();
    page.line(std::string(16, ' ') + common::GetPhrase(4141) + std::string(11, ' '));
    page.line();
    page.font(14, true);
    page.line();
    page.line(common::GetPhrase(4142));
    page.line();
    page.font(14);

    // A user without a private folder has the one every reader of the users
    // file defaults to: the program folder's "private/".
    const platform::ini::Profile users = platform::ini::Profile::read(common::usersFilePath());
    // A missing count reads as 1. The loop tests at its end, so User1 is printed even for a count
    // of 0, with the defaults below for absent keys.
    const long count = users.getInt("NetworkAdmin", "NumofUsers", 1);
    long i = 1;
    do {
        const std::string section = "User" + std::to_string(i);
        const auto value = [&](const char* key, const std::string& def) {
            return platform::text::trim(users.getString(section, key, def, 255));
        };
        page.line(label(4143, 22) + value("ID", "NOR"));
        page.line(label(4144, 22) + value("Name", "NORQ Pack Default User"));
        page.line(label(5259, 22) + value("PrivatePath", common::appFolder() + "private/"));
        page.line();
        ++i;
        // Here i is already the next user. The first page, shared with the folders, takes users 1
        // to 4 (break at i = 5), the next takes 5 to 13 (break at 14), then nine each. Testing
        // against count avoids an empty last page when exactly 4 users exist.
        if (i % 9 == 5 && i <= count)
            page.newPage();
    } while (i <= count);
    painter.end();
}

} // namespace admin
