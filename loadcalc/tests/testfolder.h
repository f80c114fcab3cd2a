#pragma once
// A private folder for one test, removed with everything in it at the end.
// The component's log and catalogue paths point into it while it lives.

#include "loadcalc/loaderfiles.h"

#include "testsupport/scratchfolder.h"

#include <fstream>
#include <iterator>
#include <string>

class TestFolder : public testsupport::ScratchFolder {
public:
    TestFolder() : ScratchFolder("loadcalc") { loadcalc::SetFiles(file("lpm.log"), file("ErrMes.dat")); }
    ~TestFolder() { loadcalc::SetFiles("lpm.log", "data/ErrMes.dat"); }

    // The shipped catalogue, copied in as the component's catalogue.
    void useShippedCatalogue() const
    {
        std::ifstream in(LOADCALC_DATA_DIR "/ErrMes.dat", std::ios::binary);
        write("ErrMes.dat", std::string(std::istreambuf_iterator<char>(in), {}));
    }
};
