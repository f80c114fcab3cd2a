#pragma once
// A private folder for one test, removed with everything in it at the end.
// The component's log and catalogue paths point into it while it lives.

#include "loadcalc/loaderfiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TestFolder {
public:
    TestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "loadcalc-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        loadcalc::SetFiles(file("lpm.log"), file("ErrMes.dat"));
    }
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        loadcalc::SetFiles("lpm.log", "data/ErrMes.dat");
    }

    std::string file(const std::string& name) const { return (m_path / name).string(); }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    // The shipped catalogue, copied in as the component's catalogue.
    void useShippedCatalogue() const
    {
        std::ifstream in(LOADCALC_DATA_DIR "/ErrMes.dat", std::ios::binary);
        write("ErrMes.dat", std::string(std::istreambuf_iterator<char>(in), {}));
    }

private:
    std::filesystem::path m_path;
};
