/*
 * Turns the user list into lines of text and prints them in a fixed-width font. The first function
 * composes three heading lines followed by one line per user; the second relies on exactly that
 * order, printing the headings in larger type and everything from index 3 on in 12 points, with
 * page breaks as needed.
 */
#include "admin/printuserlist.h"

#include "common/phrases.h"
#include "common/qttext.h"

#include "platform/text.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace admin {
namespace {

using platform::text::trim;

constexpr int kHeadingNameWidth = 22;

// A negative count is raised to 0 first; converted directly to an unsigned size it would ask for
// an enormous string.
std::string blanks(int count)
{
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}

} // namespace

std::vector<std::string> UserListLines(const UserList& list, const std::string& today)
{
    const std::string name = common::GetPhrase(4144);
    // A heading longer than its column gets no filling blanks.
    std::vector<std::string> lines{
        blanks(16) + common::GetPhrase(4141) + blanks(11),
        common::GetPhrase(4142) + blanks(10) + today,
        trim(common::GetPhrase(4143)) + blanks(2) + trim(name) + blanks(kHeadingNameWidth - static_cast<int>(name.size())) +
            common::GetPhrase(4145) + blanks(8),
    };
    // No blank is put between name and path, so any gap there comes from padding in the name
    // itself.
    for (const UserRecord& user : list.rows())
        lines.push_back(user.ID + blanks(3) + user.Name + trim(user.PrivatePath));
    return lines;
}

bool PrintUserList(QPrinter& printer, const UserList& list, const std::string& today)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const std::vector<std::string> lines = UserListLines(list, today);
    const double dpi = printer.resolution();
    const double half = dpi / 2; // half an inch inside the printable area
    double y = half;
    const double bottom = printer.pageLayout().paintRectPixels(printer.resolution()).height() - half;
    auto print = [&](const std::string& text, int points, bool underline) {
        QFont font("Courier New", points, QFont::Bold);
        font.setUnderline(underline);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &printer);
        if (y + metrics.height() > bottom) {
            printer.newPage();
            y = half;
        }
        y += metrics.height();
        // Empty text only moves y down, which is how the spacing around the headings is made.
        if (!text.empty())
            painter.drawText(QPointF(half, y - metrics.descent()), common::QtText(text));
    };
    print("", 20, false);
    print(lines[0], 20, false);
    print("", 20, false);
    print("", 16, false);
    print(lines[1], 16, false);
    print("", 16, false);
    print(lines[2], 16, true);
    print("", 16, false);
    for (std::size_t i = 3; i < lines.size(); ++i)
        print(lines[i], 12, false);
    return painter.end();
}

} // namespace admin
