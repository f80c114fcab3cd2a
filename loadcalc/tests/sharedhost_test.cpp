// A host of the shared library: it creates the loader through its own
// component table and runs it through the interface alone, as the programs do.

#include "loadcalc/icloader.h"
#include "loadcalc/loadercomponent.h"
#include "loadcalc/loaderids.h"
#include "testfolder.h"

#include "platform/component.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedLoader, TheHostsTableCreatesTheLoaderAndItRuns)
{
    TestFolder folder;
    ASSERT_TRUE(platform::component::isRegistered(loadcalc::CLSID_CLoader));
    auto loader = platform::component::createAs<loadcalc::ICLoader>(loadcalc::CLSID_CLoader);
    ASSERT_NE(loader, nullptr);
    loader->SetPdnuma(1);
    loader->SetTrailerDim(12000, 2400, 2000);
    loader->SetTrailerHeight(2600);
    loader->SetMaxTrailerWeight(20000);
    loader->SetMaxTrailerHeight(2700);
    loader->SetBoxDim(1, 400, 300, 200);
    loader->SetBoxWeight(1, 10);
    loader->SetQty(1, 2);

    loader->Process();

    int32_t loaded = 0;
    loader->GetNumLoadedBoxes(1, &loaded);
    EXPECT_EQ(loaded, 2);
}

} // namespace
