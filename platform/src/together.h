#pragma once
// Work on many files at once. Each sync, unlink or replacing rename of a file
// waits for the file system's journal; under way together they share its
// commits, where one after another each waits on its own (hundreds of page
// files: a few tenths of a second instead of seconds on a busy disk).

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::detail {

constexpr std::size_t kFileThreads = 8;

// work(i) for every i below count, on up to kFileThreads threads (this one
// included); returns when all are done. work must be safe to run at once for
// different i. Fewer threads when no more can be started.
template <typename Work>
void forEachTogether(std::size_t count, Work&& work)
{
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            work(i);
    };
    std::vector<std::thread> helpers;
    try {
        while (helpers.size() + 1 < std::min(kFileThreads, count))
            helpers.emplace_back(run);
    } catch (const std::system_error&) {
        // the threads already there (this one at least) do the rest
    }
    run();
    for (std::thread& t : helpers)
        t.join();
}

} // namespace platform::detail
