/*
 * Keeps the program-wide paths, titles and regional settings in one Globals object, built on first
 * use and handed out by reference, so a caller's change is seen everywhere.
 */
#include "common/pathtable.h"

namespace common {
namespace {

struct Globals {
    PathTable pathTable;
    std::string appFolder;
    HelpTopicTable helpTopics;
    RegionalSymbols regional;
    LinkState link;
    std::string programTitle;
    std::string programHelpFile;
};

Globals& globals()
{
    static Globals g;
    return g;
}

} // namespace

PathTable& pathTable()
{
    return globals().pathTable;
}
std::string& appFolder()
{
    return globals().appFolder;
}
HelpTopicTable& helpTopicTable()
{
    return globals().helpTopics;
}
RegionalSymbols& regionalSymbols()
{
    return globals().regional;
}
LinkState& linkState()
{
    return globals().link;
}
std::string& programTitle()
{
    return globals().programTitle;
}
std::string& programHelpFile()
{
    return globals().programHelpFile;
}

void resetPathTableGlobals()
{
    // Assigns over the object instead of replacing it, so references to its members stay valid.
    globals() = Globals{};
}

} // namespace common
