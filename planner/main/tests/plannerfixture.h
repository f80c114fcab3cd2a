#pragma once
// A private folder standing in for the installation (system folder with the
// example's pallet files, temporary folder, user settings), the library's and the
// main program's globals reset, scripted message boxes, and an open new input.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <scenecore/gk.h>

#include "common/messagebox.h"

#include "testsupport/scratchfolder.h"

class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path root() const { return m_root; }
    const std::vector<common::MessageRequest>& messages() const { return m_box->shown(); }
    void answerWith(std::vector<int> answers);

    GkHandle outer(const std::string& key) const;
    // Product i filled as the product dialog leaves it: type, metric size and weight.
    static void setProduct(int i, int16_t productType, float length, float width, float height, float weight = 10);
    // ProductCount products of box type 0.
    static void setProductCount(int count);

private:
    std::unique_ptr<testsupport::ScratchFolder> m_scratch;
    std::filesystem::path m_root;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

// Calculates through the real path: the real loading component is registered for
// the test only (the other tests of the program run without one) and every modal
// dialog closes as it opens.
class RealCalculationTest : public PlannerTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

std::filesystem::path sourceDir();
