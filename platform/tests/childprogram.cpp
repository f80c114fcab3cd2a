#include "childprogram.h"

#include "platform/files.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

int childMain(int argc, char** argv)
{
    if (argc < 2)
        return 100;
    std::string mode = argv[0];
    if (mode == "echo") {
        std::string out;
        for (int i = 2; i < argc; ++i)
            out += std::string(argv[i]) + '\0';
        return platform::files::writeAtomic(argv[1], out) ? 0 : 101;
    }
    if (mode == "cwd")
        return platform::files::writeAtomic(argv[1], std::filesystem::current_path().string()) ? 0 : 101;
    if (mode == "exit")
        return std::atoi(argv[1]);
    if (mode == "late" && argc >= 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[1])));
        return platform::files::writeAtomic(argv[2], std::string_view("done")) ? 0 : 101;
    }
    return 100;
}
