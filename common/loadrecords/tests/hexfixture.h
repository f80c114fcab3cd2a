#pragma once
// Byte fixtures written by hand as annotated hex text: "size N" sets the file's
// length (zero bytes), "at OFFSET" places hex bytes or a "quoted text" there, and
// "#" starts a comment.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A fixture at a path of its own (other libraries' tests keep theirs beside them).
inline std::vector<uint8_t> readHexFixtureFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("no fixture " + path);
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t at = 0;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "size") {
            std::size_t size = 0;
            words >> size;
            bytes.assign(size, 0);
            continue;
        }
        if (word != "at")
            continue;
        words >> at;
        for (char c; words >> std::ws && words.get(c);) {
            if (c == '#')
                break;
            if (c == '"') {
                std::string text;
                std::getline(words, text, '"');
                for (char t : text)
                    bytes.at(at++) = static_cast<uint8_t>(t);
                continue;
            }
            std::string hex{c};
            hex += static_cast<char>(words.get());
            bytes.at(at++) = static_cast<uint8_t>(std::stoul(hex, nullptr, 16));
        }
    }
    return bytes;
}

inline std::vector<uint8_t> readHexFixture(const std::string& name)
{
    const char* source = std::getenv("CV_SOURCE_DIR");
    return readHexFixtureFile(std::string(source ? source : ".") + "/common/loadrecords/tests/fixtures/" + name);
}
