// Runs a fuzz target over stored inputs with the ordinary compiler, so the
// suite replays every committed seed and every input that once broke a reader.
// Arguments are files or folders (read recursively); gzip-compressed inputs
// are read through zlib, which passes plain files through as they are.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

bool readInput(const std::filesystem::path& file, std::vector<uint8_t>& bytes)
{
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in)
        return false;
    bytes.clear();
    uint8_t chunk[1 << 16];
    int n = 0;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool ok = n == 0;
    gzclose(in);
    return ok;
}

std::vector<std::filesystem::path> inputsBelow(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_regular_file(root))
        files.push_back(root);
    else
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    std::vector<uint8_t> bytes;
    for (int i = 1; i < argc; ++i) {
        for (const auto& file : inputsBelow(argv[i])) {
            if (!readInput(file, bytes)) {
                std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
                return 1;
            }
            std::fprintf(stderr, "replaying %s (%zu bytes)\n", file.c_str(), bytes.size());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
