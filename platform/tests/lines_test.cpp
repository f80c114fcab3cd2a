/*
 * Checks how text is cut into lines. A helper runs the splitter to its end and writes each line as
 * its content plus the name of its line end, so the rows compare plain strings.
 */
#include "platform/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::text::LineSplitter;

namespace {

// Each line as its content and, in brackets, the line end it was cut at.
std::vector<std::string> split(std::string_view text)
{
    std::vector<std::string> out;
    LineSplitter lines(text);
    while (auto line = lines.next()) {
        // The line end is what lies between the content and the start of the next line. For
        // "a\r\nb" the first line has begin 0, one character of content and next 3, so end is the
        // two characters from 1: CRLF.
        std::string_view end =
            text.substr(line->begin + line->content.size(), line->next - line->begin - line->content.size());
        out.push_back(std::string(line->content) + "[" +
                      (end == "\r\n"     ? "CRLF"
                           : end == "\r" ? "CR"
                           : end == "\n" ? "LF"
                                         : "") +
                      "]");
    }
    return out;
}

} // namespace

TEST(LineSplitter, EveryLineEndEndsALineAndNothingFollowsTheLast)
{
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"empty text", "", {}},
        {"no line end", "a", {"a[]"}},
        {"mixed ends", "a\r\nb\nc\rd", {"a[CRLF]", "b[LF]", "c[CR]", "d[]"}},
        {"lone CR at the end", "k=v\r", {"k=v[CR]"}},
        {"LF CR is two ends", "a\n\rb", {"a[LF]", "[CR]", "b[]"}},
        {"CR CR LF", "a\r\r\n", {"a[CR]", "[CRLF]"}},
        {"only line ends", "\n\n", {"[LF]", "[LF]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(split(row.text), row.lines);
    }
}
