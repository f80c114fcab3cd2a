#pragma once
// A fresh folder of the test's own (mode 0700, a unique name below the
// temporary folder, TMPDIR honoured), removed with everything in it when the
// object goes, read-only parts included.

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class ScratchFolder {
public:
    // prefix starts the folder's name, so a folder left by a crash names its test.
    explicit ScratchFolder(std::string_view prefix = "cvtest");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

    // Whole files by name inside the folder, bytes as they are; read gives ""
    // for a missing file.
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
