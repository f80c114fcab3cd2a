/*
 * Checks the XML exports: the element writer, the load file of the current container, the order
 * file that can be started or appended to, and the menu commands around them. Data flows from the
 * kernel load through CollectLoadData or CollectOrderData into collected records, and the writers
 * work from those, so a test changes the load first, collects next and writes last. Results are
 * compared with golden files or parsed again with Qt's own reader.
 */
#include "reports/solutionxml.h"

#include "reports/orderdata.h"
#include "reports/outputrecords.h"
#include "reports_testkit/reportstest.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>

namespace {

class SolutionXmlTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        // Records collected by an earlier test would otherwise still be there beside the freshly
        // built load.
        reports::ClearCollectedLoads();
        common::pathTable().LoadFilePath = "/loads/Order7.NLF";
    }

    std::string path(const std::string& name) const { return (root() / name).string(); }
    static GkHandle outer(const std::string& key)
    {
        return GkLoadFindOuterByString(common::currentLoad(), key.c_str(), common::PropKey);
    }

    // The text of every element of that name, in document order.
    static std::vector<QString> valuesOf(const std::string& latin1, const char* name)
    {
        // The bytes go in undecoded, so the reader works out the encoding from the document
        // itself, as another program would.
        QXmlStreamReader reader(QByteArray::fromStdString(latin1));
        std::vector<QString> values;
        while (!reader.atEnd()) {
            // readElementText raises an error when the element has child elements, so the name
            // asked for must be that of a plain text element; the check after the loop would
            // report it.
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String(name))
                values.push_back(reader.readElementText());
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return values;
    }
};

TEST_F(SolutionXmlTest, ElementKindsGiveTheirIndentsAndLowerCaseTheName)
{
    reports::XmlDocument out;
    // Sixteen kinds produce fourteen lines in the expected text, so some kinds write nothing.
    // Indents go in steps of three blanks, from 0 to 12.
    for (int16_t kind = 0; kind <= 15; ++kind) {
        std::string name = "Item";
        // The name is passed by reference and lower-cased in place, so it is made anew for each
        // kind.
        reports::WriteXmlElement(kind, name, out, "V");
        EXPECT_EQ(name, "item");
    }

    EXPECT_EQ(out.latin1(),
              "<item>\r\n</item>\r\nitem\r\n   item\r\n   <item>\r\n   </item>\r\n"
              "      <item>V</item>\r\n      <item>\r\n      </item>\r\n         <item>V</item>\r\n"
              "   <item>V</item>\r\n         <item>\r\n         </item>\r\n"
              "            <item>V</item>\r\n");
    // Each ampersand is encoded separately, so a doubled one becomes two entities.
    EXPECT_EQ(reports::EncodeAmpersands("A&B && C"), "A&amp;B &amp;&amp; C");
}

TEST_F(SolutionXmlTest, LoadXmlOfTheCurrentContainer)
{
    for (bool inch : {false, true}) {
        SCOPED_TRACE(inch);
        useInch(inch);
        buildFixture();
        writeSettings(std::string("[Export]\nDecimal Places=") + (inch ? "3" : "1") + "\n");
        // Units, fixture and decimal places are all changed before this call, so the second pass
        // does not write the metric values again.
        reports::CollectLoadData();

        ASSERT_TRUE(reports::WriteLoadXml(path("load.xml")));

        expectFileGolden(path("load.xml"), inch ? "load-inch.xml" : "load-metric.xml");
    }
}

TEST_F(SolutionXmlTest, OrderXmlNewAndAppended)
{
    reports::CollectOrderData("Order7.NLF");
    // The second argument is 1 to start a new file and 2 to append to an existing one.
    ASSERT_TRUE(reports::WriteOrderXml(1, 1, path("orders.xml")));
    expectFileGolden(path("orders.xml"), "order-new.xml");
    ASSERT_TRUE(reports::WriteOrderXml(2, 2, path("orders.xml")));
    // This copy holds two orders plus two blank lines. After the third order goes into both files
    // they must be equal byte for byte, so an append has to drop blank lines behind the closing
    // tag.
    writeFile(path("blank-end.xml"), readFile(path("orders.xml")) + "\r\n\r\n");

    ASSERT_TRUE(reports::WriteOrderXml(3, 2, path("orders.xml")));
    ASSERT_TRUE(reports::WriteOrderXml(3, 2, path("blank-end.xml")));

    expectFileGolden(path("orders.xml"), "order-appended.xml");
    EXPECT_EQ(readFile(path("blank-end.xml")), readFile(path("orders.xml")));
    const std::string whole = readFile(path("orders.xml"));
    // First and last match at the same place mean that the closing tag was moved behind the new
    // order and not repeated.
    EXPECT_EQ(whole.find("</orders>"), whole.rfind("</orders>"));
}

TEST_F(SolutionXmlTest, OrderXmlWritesProductNamesTrimmed)
{
    const GkHandle product = outer("nqProduct1");
    ASSERT_GT(product, 0);
    // Four trailing blanks are stored on purpose; the written name must lose them.
    common::SetStringProp(product, common::PropName, "Carton A    ");
    reports::CollectOrderData("Order7.NLF");

    ASSERT_TRUE(reports::WriteOrderXml(1, 1, path("trimmed.xml")));

    const std::vector<QString> names = valuesOf(readFile(path("trimmed.xml")), "name");
    EXPECT_NE(std::find(names.begin(), names.end(), QString("Carton A")), names.end());
    for (const QString& name : names)
        EXPECT_EQ(name, name.trimmed());
}

TEST_F(SolutionXmlTest, AppendToAFileThatDoesNotEndAnOrderListIsRefused)
{
    // The text stops inside an open order, so there is no closing tag to insert a new order in
    // front of.
    const std::string broken = "<?xml version=\"1.0\"?>\r\n<orders>\r\n   <order id=\"1\">\r\n";
    writeFile(path("broken.xml"), broken);
    reports::CollectOrderData("Order7.NLF");
    std::string error;

    EXPECT_FALSE(reports::WriteOrderXml(2, 2, path("broken.xml"), &error));
    EXPECT_FALSE(reports::WriteOrderXml(2, 2, path("missing.xml"), &error));

    EXPECT_NE(error.find("</orders>"), std::string::npos);
    // A refused append must leave the file as it was, down to the last byte.
    EXPECT_EQ(readFile(path("broken.xml")), broken);
}

TEST_F(SolutionXmlTest, ValuesThatXmlReservesReadBackAsTheyWere)
{
    // The last two names are single bytes above 127. 0x80 is the euro sign in Windows-1252 but a
    // control character in ISO 8859-1, so it shows which of the two tables the writer follows.
    const std::vector<std::pair<std::string, QString>> names = {
        {"A&B", "A&B"}, {"a<b>", "a<b>"}, {"say \"hi\"", "say \"hi\""}, {"M\xFCller", "Müller"}, {"\x80 5", "€ 5"}};
    for (const auto& [stored, expected] : names) {
        SCOPED_TRACE(stored);
        GkSetString(outer("nqProduct1"), common::PropName, stored.c_str());
        // Without clearing, the name from the previous pass could still be among the collected
        // records.
        reports::ClearCollectedLoads();
        reports::CollectLoadData();
        reports::CollectOrderData("Order7.NLF");

        ASSERT_TRUE(reports::WriteLoadXml(path("load.xml")));
        ASSERT_TRUE(reports::WriteOrderXml(1, 1, path("orders.xml")));

        EXPECT_EQ(valuesOf(readFile(path("load.xml")), "name").front(), expected);
        // In the order file another element called name comes before the product's, hence index 1;
        // in the load file the product's name is the first.
        EXPECT_EQ(valuesOf(readFile(path("orders.xml")), "name").at(1), expected);
    }
}

TEST_F(SolutionXmlTest, XmlCommandProposesTheLastExportAndACancelWritesNothing)
{
    common::pathTable().ExportFile = path("exp/truck1.jpg");
    std::filesystem::create_directories(root() / "out");
    m_fileDialog->answer({0, "", path("out/load7.xml")});

    ASSERT_TRUE(reports::ExportLoadXml());
    EXPECT_FALSE(reports::ExportLoadXml());

    ASSERT_EQ(m_fileDialog->requests().size(), 2u);
    // The folder exp is proposed although it was not created; the proposal is taken from the path
    // text alone.
    EXPECT_EQ(m_fileDialog->requests()[0].initDir, path("exp") + "/");
    EXPECT_EQ(m_fileDialog->requests()[0].fileName, "truck1");
    EXPECT_EQ(m_fileDialog->requests()[1].initDir, path("out") + "/");
    EXPECT_EQ(m_fileDialog->requests()[1].fileName, "load7.xml");
    EXPECT_NE(readFile(path("out/load7.xml")), "<missing>");
    // The cancelled second call leaves ExportFile on the file written by the first.
    EXPECT_EQ(common::pathTable().ExportFile, path("out/load7.xml"));
}

TEST_F(SolutionXmlTest, OpenQuestionComesOnlyAfterAFileWasWritten)
{
    std::filesystem::create_directories(root() / "out");
    m_fileDialog->answer({0, "", path("out/load7.xml")});
    // One scripted answer is enough, since of the three commands below just the first gets a file
    // name and writes.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{common::IDNO});
    common::setMessageBoxBackend(m_box);

    reports::LoadXmlCommand();
    reports::LoadXmlCommand();
    reports::ViewXmlCommand();

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P1741");
    EXPECT_EQ(m_box->shown()[0].buttons, common::MB_YESNO);
    EXPECT_EQ(m_fileDialog->requests().size(), 3u);
    // The view command asks with an open dialog, not a save dialog, and a cancel there ends it
    // without a question.
    EXPECT_FALSE(m_fileDialog->requests()[2].save);
}

} // namespace
