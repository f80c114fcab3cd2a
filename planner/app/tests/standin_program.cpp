// Stands in for a sister program of the suite (laid out beside the planner by the
// install test): writes the arguments it was started with, one a line, into the
// file CV_STANDIN_LOG names, and ends at once.

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    const char* log = std::getenv("CV_STANDIN_LOG");
    if (!log || !*log)
        return 2;
    std::ofstream out(log, std::ios::binary | std::ios::trunc);
    out << argv[0] << '\n';
    for (int i = 1; i < argc; ++i)
        out << argv[i] << '\n';
    return out ? 0 : 3;
}
