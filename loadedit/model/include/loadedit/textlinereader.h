#pragma once
// A reader of text files whose lines hold integers in fixed columns. It reads
// bytes into fixed buffers and never allocates by what the file says.

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace loadedit {

class TextLineReader {
public:
    static constexpr int kLineSize = 255; // the line and its terminator
    static constexpr int kMaxRead = 253; // characters one ReadLine takes
    static constexpr int kMaxField = 30;

    // Opens the file for reading; a missing one leaves the reader closed.
    explicit TextLineReader(const std::filesystem::path& file);
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    bool isOpen() const { return m_open; }
    // The next line, at most kMaxRead characters: a longer line goes on at the next
    // call, and the line break stays when it fits. False at the end of the file,
    // after an error and when the file did not open.
    bool ReadLine();
    // The number in the length characters from start (0-based) of the current
    // line, read as atoi reads; characters past the line's end are absent. 0 when
    // the file is not open, start + length is beyond 255 or length beyond 30.
    int32_t ReadNumberField(int start, int length) const;
    void Close();

    const char* line() const { return m_line; }

private:
    char m_line[kLineSize] = {};
    std::FILE* m_file = nullptr;
    bool m_open = false;
};

} // namespace loadedit
