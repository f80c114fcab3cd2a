// Stands in for the web publisher in the tests. It writes its arguments, one a
// line, to the file STUB_WPP_ARGS names; checks the request STUB_WPP_REQUEST
// names as the publisher would (a catalogue name, the saved solution, numtrks
// above 0, a path for a global catalogue, every container's picture beside the
// request); and answers in its [returns]: the error STUB_WPP_ERROR forces (with
// the holding user of STUB_WPP_HOLDER), else the first fault it found, else 0.
#include "platform/ini.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

long checkRequest(const std::string& request)
{
    const std::string folder = fs::path(request).parent_path().string() + "/";
    if (ini::getString(request, "newpage", "name", "").empty())
        return 1;
    if (!fs::is_regular_file(ini::getString(request, "newpage", "nlf", "", 512)))
        return 2;
    const long trucks = ini::getInt(request, "newpage", "numtrks", 0);
    if (trucks <= 0)
        return 3;
    if (ini::getInt(request, "newpage", "mode", 1) == 3 && ini::getString(request, "newpage", "path", "").empty())
        return 6;
    for (long i = 1; i <= trucks; ++i)
        if (!fs::is_regular_file(folder + "wppmvg" + std::to_string(i) + ".jpg"))
            return 8;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* out = std::getenv("STUB_WPP_ARGS")) {
        std::ofstream file(out);
        for (int i = 1; i < argc; ++i)
            file << argv[i] << '\n';
    }
    const char* request = std::getenv("STUB_WPP_REQUEST");
    if (request == nullptr)
        return 0;
    const char* forced = std::getenv("STUB_WPP_ERROR");
    const long error = forced ? std::atol(forced) : checkRequest(request);
    ini::writeString(request, "returns", "error", std::to_string(error));
    if (const char* holder = std::getenv("STUB_WPP_HOLDER"))
        ini::writeString(request, "returns", "name", holder);
    return 0;
}
