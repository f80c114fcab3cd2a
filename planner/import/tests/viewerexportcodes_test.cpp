// The free object-file name and the style codes of the viewer's exports.
#include "palletimport/viewerexportcodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace palletimport;

// Numbers 1 and 3 are taken, so the gap at 2 is filled and the search does not continue after the
// highest number. A name nobody uses still gets a number, "_(1)".
TEST(ViewerExportCodesTest, FreeNameSkipsEveryTakenNumber)
{
    const fs::path folder = fs::temp_directory_path() / "cv-import-free-names";
    // Files left by an interrupted run would change which numbers are free.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"load1.ZQP", "load1_(1).ZQP", "load1_(3).ZQP"})
        std::ofstream(folder / name) << "x";

    const std::string free = getDuplicateNamePL("load1.ZQP", folder.string());
    const std::string unused = getDuplicateNamePL("other.ZQP", folder.string());

    EXPECT_EQ(free, "load1_(2).ZQP");
    EXPECT_EQ(unused, "other_(1).ZQP");
    fs::remove_all(folder);
}

// 40 a layer times 30 layers is 1200, above the cap, so the code carries 999 and 33 a layer (999 /
// 30 rounded down). 12 times 5 stays as 12 and 060. Without layers the total is 000 and the
// per-layer figure 1, not 8.
TEST(ViewerExportCodesTest, PalletStyleCodeCapsTheProductsPerLoad)
{
    struct Row {
        const char* name;
        int perLayer, layers;
        const char* code;
    };
    for (const Row& row : {Row{"capped, per layer recomputed", 40, 30, "40003303000699910010"},
                           Row{"plain", 12, 5, "40001200500606010010"},
                           Row{"no layers", 8, 0, "40000100000600010010"}}) {
        SCOPED_TRACE(row.name);

        const std::string code = PalletStyleCode(row.perLayer, row.layers);

        EXPECT_EQ(code, row.code);
        EXPECT_EQ(code.size(), 20u);
    }
}

TEST(ViewerExportCodesTest, PackStyleCodeCarriesTheTrayWallPercentage)
{
    EXPECT_EQ(TrayWallPercent(50, 200), 25);
    // A zero on either side gives 0, so a missing outer size never leads to a division by zero.
    EXPECT_EQ(TrayWallPercent(0, 200), 0);
    EXPECT_EQ(TrayWallPercent(50, 0), 0);

    // The 25 percent appears as the digits 025. In the second code the flag changes the first
    // digit from 0 to 2 and the percentage digits are 000.
    EXPECT_EQ(PackStyleCode(false, TrayWallPercent(50, 200)), "00001010100002500010");
    EXPECT_EQ(PackStyleCode(true, 0), "20001010100000000010");
}
