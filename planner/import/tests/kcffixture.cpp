/*
 * Builds KCF texts for the import tests and hands them to the import through its shared state.
 * kcfText walks validLines in order and puts a replacement where the original stood, so one
 * changed line leaves the others valid; extra lines go to the end. choose writes such a text to
 * disk and points kcfImportState at it, and shownProblems reads back what the import reported.
 */
#include "kcffixture.h"

#include "productdb/location.h"

#include <filesystem>
#include <fstream>

namespace kcftest {

std::vector<std::pair<std::string, std::string>> validLines()
{
    return {
        {"00000", "Comment lines and blank lines are ignored"},
        {"10001", "10001,.\""},
        {"10002", "10002,\"M\",\"Input text\",\"Order seven\",\"Carried text\""},
        {"10003", "10003,\"C:\\Loads\\ORDER7.C01\",\"011031100000\""},
        {"10004", "10004,\"Deliver before noon\""},
        // LBTYPE, LBLEN, LBWID, LBHGT, LBWGT, LBMAXLW, LBDIM1-3, LBMID1-3, LBCGRAD, thirteenth
        {"20001", "20001,3,12000,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000,2000"},
        {"20002", "20002,\"\",\"Box 40\""},
        // AXLEPOS1-2, AXLEMAXWGT1-2, AXLEPREWGT1-2, SECTION1-3COLOR, SECTION12X, SECTION23X
        {"20003", "20003,1000,11000,15000,15000,1500,1500,1,2,3,4000,8000"},
        {"30000", "30000,1"},
        // LANUM, LACOLOR, LADIM1-3, LAWGT, LAGR2, LAMAX, LAGR4, LAGR1, LAGR3, LAGR5, LAMIN
        {"30011", "30011,0,7,1200,800,1000,25.5,0,10,1,3,1,9999,0"},
        // LANAME, LATYPE, LAFILE, description, LACOM1, SKU, location
        {"30012", "30012,\"Drum\",\"00100000000000000000\",\"\",\"Drum 200 l\",\"LABEL123\",\"SKU-1\",\"Aisle 4\""},
    };
}

std::string kcfText(const std::map<std::string, std::string>& replaced, const std::vector<std::string>& appended,
                    const std::string& lineEnd)
{
    std::string text;
    for (const auto& [code, line] : validLines()) {
        const auto r = replaced.find(code);
        const std::string& chosen = r == replaced.end() ? line : r->second;
        // An empty replacement drops the line together with its line end, so no blank line stays
        // in its place.
        if (!chosen.empty())
            text += chosen + lineEnd;
    }
    for (const std::string& line : appended)
        text += line + lineEnd;
    return text;
}

std::string productLines(int k, const std::string& first, const std::string& second, const std::string& lineEnd)
{
    std::string number = std::to_string(k);
    // Pads to three digits: 7 becomes 007 and gives the codes 30071 and 30072. k must be at most
    // 999, since 3 - size is unsigned and would wrap for four digits.
    number = std::string(3 - number.size(), '0') + number;
    return "3" + number + "1," + first + lineEnd + "3" + number + "2," + second + lineEnd;
}

} // namespace kcftest

void KcfTest::SetUp()
{
    ImportTest::SetUp();
    productdb::kcfImportState() = {};
}

std::string KcfTest::choose(const std::string& text, const std::string& name)
{
    const std::string path = (root() / "Loads" / name).string();
    std::ofstream(path, std::ios::binary) << text;
    auto& state = productdb::kcfImportState();
    state.Path = path;
    state.FileName = name;
    return path;
}

std::string KcfTest::shownProblems() const
{
    // Searches from the newest message back, so an older list isn't returned when several were
    // shown.
    for (auto m = messages().rbegin(); m != messages().rend(); ++m)
        if (m->title == "Import KCF")
            return m->prompt;
    return {};
}
