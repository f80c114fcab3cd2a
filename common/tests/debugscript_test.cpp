/*
 * Checks the macro text that WriteCalcDebugScript makes from the global load records. A test fills
 * loadRecords(), has the script written to m_path in the site folder, and compares the file either
 * whole with a golden copy or by the lines that begin with a given text. Records, app folder and
 * kernel log path are global state, so the fixture sets or clears them around each test. The
 * question asked by DebugCalculation and the number format of the macro are covered too.
 */
#include "common/debugscript.h"

#include "common/pathtable.h"
#include "kernelfixture.h"

#include <loadrecords/records.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using loadrecords::loadRecords;
using loadrecords::ProductRecord;

class DebugScript : public KernelTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use site().
        KernelTest::SetUp();
        loadRecords() = {};
        common::appFolder() = site();
        m_path = site() + "CalcDebug.Log";
    }
    void TearDown() override
    {
        loadRecords() = {};
        // One test points the kernel log into the site folder; that path must not outlast the
        // test.
        GkLogSetPath(nullptr);
        KernelTest::TearDown();
    }
    static void products(int n)
    {
        // The stored product count and the lengths of both vectors are set together, so the count
        // never promises more products or rules than there are. A second call with a larger number
        // keeps the entries already there.
        auto& r = loadRecords();
        r.input.setInteger(loadrecords::InputDataRecord::kProductCount, static_cast<int16_t>(n));
        r.products.resize(static_cast<std::size_t>(n));
        r.rules.resize(static_cast<std::size_t>(n));
    }
    std::vector<std::string> lines() const
    {
        // The file is read again at each call, so a test that writes the script several times sees
        // the latest text.
        std::istringstream in(readFile(m_path));
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }
    std::vector<std::string> linesStarting(const std::string& start) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a plain "starts with" test.
            if (line.rfind(start, 0) == 0)
                found.push_back(line);
        }
        return found;
    }
    std::string m_path;
};

// Two box types of a 13.6 m trailer with its two axles, every value of the options
// string in use; the golden file was checked line by line against the macro's tables.
TEST_F(DebugScript, TwoProductsGiveTheGoldenMacro)
{
    products(2);
    auto& r = loadRecords();
    // Seventeen values are given; the language sets the last three of the twenty to zero.
    const float vehicle[20] = {13600, 2480, 2700, 7500, 0, 0, 0, 0, 0, 2650, 0, 0, 0, 24000, 13550, 2450, 2600};
    // The values are singles four bytes apart, so number 13, the 24000, goes to kMetric + 52.
    for (std::size_t i = 0; i < 20; ++i)
        r.vehicle.setSingle(loadrecords::VehicleRecord::kMetric + 4 * i, vehicle[i]);
    r.input.setWizardOptions("101130215052");
    r.axles.setValue(1, 1250.5f);
    r.axles.setValue(2, 11200);
    r.axles.setValue(13, 3200);
    r.axles.setValue(14, 4100.25f);
    const float sizes[2][4] = {{1200, 800, 1000.5f, 350}, {600, 400, 300, 12.125f}};
    const char* codes[2] = {"100020304", "2"};
    // The arithmetic gives the two products different values: orient code 9 and 3, priority 1 and
    // 2, sequence 10 and 20, stack restriction 2 and 9999, quantity 40 and 41. A value taken from
    // the wrong product therefore shows in the file.
    for (std::size_t p = 0; p < 2; ++p) {
        for (std::size_t i = 0; i < 4; ++i)
            r.products[p].setSingle(ProductRecord::kMetric + 4 * i, sizes[p][i]);
        r.products[p].setText(ProductRecord::kStyleCode, 20, codes[p]);
        r.products[p].setInteger(ProductRecord::kOrientCode, static_cast<int16_t>(9 - 6 * p));
        r.products[p].setInteger(ProductRecord::kControlFace, 6);
        r.products[p].setInteger(ProductRecord::kPriorityCode, static_cast<int16_t>(1 + p));
        r.products[p].setInteger(ProductRecord::kSequence, static_cast<int16_t>(10 * (p + 1)));
        r.products[p].setInteger(ProductRecord::kStackRestriction, static_cast<int16_t>(p ? 9999 : 2));
        r.products[p].setInteger(ProductRecord::kQuantity, static_cast<int16_t>(40 + p));
        r.rules[p].setInteger(0, static_cast<int16_t>(p + 1));
    }

    common::WriteCalcDebugScript(m_path);

    // The whole text is compared, so a wanted change of even one blank in the macro needs the
    // golden file changed with it.
    EXPECT_EQ(readFile(m_path), readFile((sourceDir() / "common/tests/golden/CalcDebug.Log").string()));
}

TEST_F(DebugScript, ProductsComeInGroupsOfFifty)
{
    // 50 products just fill one group, 51 open a second group holding a single product, and 120
    // end with a group of twenty.
    struct Case {
        int n;
        std::vector<std::string> subs;
    } cases[] = {
        {50, {"Sub SetProducts1to50(Loader as CLoader)"}},
        {51, {"Sub SetProducts1to50(Loader as CLoader)", "Sub SetProducts51to51(Loader as CLoader)"}},
        {120,
         {"Sub SetProducts1to50(Loader as CLoader)", "Sub SetProducts51to100(Loader as CLoader)",
          "Sub SetProducts101to120(Loader as CLoader)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        products(c.n);

        common::WriteCalcDebugScript(m_path);

        EXPECT_EQ(linesStarting("Sub "), c.subs);
        EXPECT_EQ(linesStarting("        Call SetProducts").size(), c.subs.size());
        // There is one "End Sub" more than lines starting with "Sub ", because the main routine
        // begins with "Public Sub" and is not counted among them.
        EXPECT_EQ(linesStarting("End Sub").size(), c.subs.size() + 1);
        EXPECT_EQ(linesStarting("        iProduct = ").size(), static_cast<std::size_t>(c.n));
    }
}

TEST_F(DebugScript, StackRestrictionsNeedTheThirdOption)
{
    // The third character must be 1, or the result is 0, also when it is no digit. With it set,
    // the fourth character decides: 1 gives (1) and 0 gives (2).
    const std::pair<const char*, const char*> cases[] = {
        {"111130115010", "(1)"},
        {"111030115010", "(2)"},
        {"110130115010", "(0)"},
        {"11x130115010", "(0)"},
    };
    products(1);
    for (auto [options, want] : cases) {
        SCOPED_TRACE(options);
        loadRecords().input.setWizardOptions(options);

        common::WriteCalcDebugScript(m_path);

        // Comparing with a list of one also proves that the call is written just once.
        EXPECT_EQ(linesStarting("        Call Loader.UseStackRestrictions"),
                  std::vector<std::string>{std::string("        Call Loader.UseStackRestrictions") + want});
    }
}

TEST_F(DebugScript, OldFileIsReplacedAndTheKernelLogPutBack)
{
    products(1);
    writeFile(m_path, "old text\n");
    const std::string log = site() + "kernel.log";
    // The log gets a path of its own before the call, so that a path put back can be told from one
    // merely cleared.
    GkLogSetPath(log.c_str());

    common::WriteCalcDebugScript(m_path);

    // The macro's first line at the front shows that the old text was overwritten, not added to.
    EXPECT_EQ(lines().front(), "Public Sub Test_CLoader()");
    char path[4096];
    GkLogGetPath(path, sizeof path);
    EXPECT_EQ(std::string(path), log);
}

TEST_F(DebugScript, AnsweringNoLeavesTheFileAndOpensNothing)
{
    products(1);
    // The answer must be queued before the call, since the question is asked inside it.
    answerWith({common::IDNO});

    common::DebugCalculation();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Debug loadcalc");
    EXPECT_EQ(messages()[0].buttons, common::MB_YESNO);
    // DebugCalculation is given no path, yet the script is in CalcDebug.Log of the app folder,
    // which SetUp points at the site. It is written even when the answer is No.
    EXPECT_EQ(lines().front(), "Public Sub Test_CLoader()");
}

TEST(MacroNumbers, ShortestTextWithAPoint)
{
    // Whole numbers get no point, 1e7 gets no exponent, and 0.1f must not show the digits that a
    // float's inexact value would add.
    const std::pair<float, const char*> cases[] = {{12192, "12192"},  {0.1f, "0.1"}, {1000.5f, "1000.5"},
                                                   {-3.25f, "-3.25"}, {0, "0"},      {1e7f, "10000000"}};
    for (auto [value, want] : cases)
        EXPECT_EQ(common::macroNumber(value), want);
}

} // namespace
