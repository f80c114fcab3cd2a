// Stands in for a program the launcher starts (the site administrator): writes
// the arguments it was started with, one a line after its own path, into the
// file CV_FAKE_LOG names, and ends.

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    const char* log = std::getenv("CV_FAKE_LOG");
    if (!log || !*log)
        return 2;
    std::ofstream out(log, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i)
        out << argv[i] << '\n';
    return out ? 0 : 3;
}
