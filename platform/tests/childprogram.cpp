/*
 * Gives the test program its second role as a child process: childMain picks one action by its
 * mode word and answers through the exit status and, in most modes, a file it writes. Status 100
 * means an unknown mode or too few arguments, 101 a failed write.
 */
#include "childprogram.h"

#include "platform/changelock.h"
#include "platform/files.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// A read-modify-write as the registers make it, the read and the write apart.
int countUnderLock(const std::string& file, int times)
{
    for (int i = 0; i < times; ++i) {
        // Held to the end of the loop body, so it covers both the read and the write; the yield
        // between them invites the other process in.
        platform::ChangeLock lock(file);
        const auto text = platform::files::readText(file);
        // A missing file counts as 0, so the first pass writes 1.
        const int value = text ? std::atoi(text->c_str()) : 0;
        std::this_thread::yield();
        if (!platform::files::writeAtomic(file, std::to_string(value + 1)))
            return 101;
    }
    return 0;
}

} // namespace

int childMain(int argc, char** argv)
{
    // argv starts at the mode word here, so two entries are the mode and its first argument.
    if (argc < 2)
        return 100;
    std::string mode = argv[0];
    if (mode == "echo") {
        std::string out;
        // The NUL after each argument keeps empty ones and the borders between them visible in the
        // file.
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
    if (mode == "count" && argc >= 3)
        return countUnderLock(argv[1], std::atoi(argv[2]));
    return 100;
}
