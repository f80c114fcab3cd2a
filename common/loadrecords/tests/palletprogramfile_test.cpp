// The pallet program's NL2 and M00-M99 files through the family's reader: the
// hand-written fixtures read to the fields they name, the layouts by version, short
// files read as zeros, and the M files' own upgrade of the old layout.
#include "loadrecords/recordfile.h"

#include "loadrecords/numbers.h"

#include "hexfixture.h"

#include <gtest/gtest.h>

namespace {

using namespace loadrecords;

// The NUL cut has to come before the trim: blanks that stand in front of NUL padding are only at
// the end of the text once the padding is gone.
std::string textOf(const std::string& stored)
{
    return TrimBlanks(CutAtNul(stored));
}

TEST(PalletProgramFile, TheNl2FixtureReadsToTheFieldsItNames)
{
    LoadRecords r;

    // A failed read must stop the test here, because the checks below index into tables that only
    // a successful read has filled.
    ASSERT_TRUE(ReadRecordFile(readHexFixture("nl2.hex"), r, kNl2FileRead).read());

    EXPECT_EQ(r.summary.palletKind(), '2');
    EXPECT_EQ(r.summary.itemCount(), 3);
    EXPECT_FLOAT_EQ(r.summary.efficiency(), 87.5f);
    EXPECT_FLOAT_EQ(r.summary.extent(0, true), 1250);
    EXPECT_FLOAT_EQ(r.summary.extent(1, true), 850);
    EXPECT_FLOAT_EQ(r.summary.extent(2, true), 1400);
    EXPECT_EQ(textOf(r.input.codeText()), "ORD-17");
    EXPECT_EQ(textOf(r.input.nameText()), "Pallet three");
    EXPECT_EQ(r.input.sourceKind(), "LSU");
    EXPECT_TRUE(r.input.metric());
    EXPECT_EQ(r.input.lengthScale(), 10);
    EXPECT_EQ(r.input.productCount(), 2);
    EXPECT_EQ(textOf(r.input.groupText()), "Group A");
    EXPECT_EQ(r.input.firstValue(), 7);
    EXPECT_EQ(r.input.secondValue(), 9);
    EXPECT_EQ(textOf(r.vehicle.shortName()), "EURO.PA4");
    EXPECT_EQ(textOf(r.vehicle.fileName()), "EUR");
    EXPECT_EQ(textOf(r.vehicle.description()), "Euro pallet");
    EXPECT_FLOAT_EQ(r.vehicle.value(0, true), 1200);
    EXPECT_FLOAT_EQ(r.vehicle.value(3, true), 25);
    EXPECT_FLOAT_EQ(r.vehicle.value(14, true), 1200);
    // The second argument picks the stored unit set. Index 0 reads 1200 with true and 48 with
    // false; dividing 1200 by 25.4 would give about 47.2, so the second value is a number of its
    // own and not a conversion made on reading.
    EXPECT_FLOAT_EQ(r.vehicle.value(0, false), 48);

    ASSERT_EQ(r.products.size(), 2u);
    const ProductRecord& p = r.products[0];
    EXPECT_EQ(textOf(p.name()), "BOX A");
    EXPECT_EQ(p.palletLabel(), "A1");
    // Compared without trimming, because the blanks between the digit groups and the one at the
    // end belong to the 20 characters of the code.
    EXPECT_EQ(p.styleCode(), "100020301   030 006 ");
    EXPECT_EQ(textOf(p.description()), "Trays of six");
    EXPECT_EQ(textOf(p.date()), "01/02/99");
    EXPECT_FLOAT_EQ(p.size(0, true), 400);
    EXPECT_FLOAT_EQ(p.size(2, true), 150);
    EXPECT_FLOAT_EQ(p.size(3, true), 12.5f);
    EXPECT_EQ(p.integer(ProductRecord::kLoadCode), 1);
    EXPECT_EQ(p.integer(ProductRecord::kQuantity), 12);
    EXPECT_EQ(p.integer(ProductRecord::kRecordKind), 2);
    EXPECT_EQ(p.integer(ProductRecord::kOrientCode), 3);
    EXPECT_EQ(p.integer(ProductRecord::kControlFace), 6);
    EXPECT_TRUE(p.palletFlag(0));
    EXPECT_FALSE(p.palletFlag(1));
    EXPECT_TRUE(p.palletFlag(5));
    EXPECT_EQ(p.value(0), 5);
    EXPECT_EQ(p.value(2), 7);
    EXPECT_EQ(p.smallNumber(0), 1);
    EXPECT_EQ(p.smallNumber(11), 12);
    EXPECT_EQ(textOf(r.products[1].name()), "CAN B");

    ASSERT_EQ(r.placed.size(), 3u);
    // Product numbers in the item rows count from 1, so 2 stands for the second product row,
    // products[1].
    EXPECT_EQ(r.placed[0].product(), 2);
    EXPECT_EQ(r.placed[0].orientation(), 5);
    EXPECT_EQ(r.placed[0].position(0), 12345);
    EXPECT_EQ(r.placed[0].position(2), 100);
    EXPECT_EQ(r.placed[2].product(), 1);
    EXPECT_EQ(r.nl2Trailer.text(6, 3), "END");
}

TEST(PalletProgramFile, TheOldLayoutMFixtureIsUpgradedOnlyInItsProductCodes)
{
    LoadRecords r;

    ASSERT_TRUE(ReadRecordFile(readHexFixture("mfile.hex"), r, kPalletLoadFileRead).read());

    EXPECT_EQ(r.header.version(), 2);
    EXPECT_FALSE(r.input.metric());
    EXPECT_EQ(r.input.text(InputDataRecord::kLayoutTag, 4), "LBV3");
    EXPECT_EQ(textOf(r.vehicle.fileName()), "GMA");
    EXPECT_EQ(textOf(r.vehicle.description()), "Grocery pallet");
    EXPECT_FLOAT_EQ(r.vehicle.value(1, false), 40);
    const ProductRecord& p = r.products.at(0);
    EXPECT_FLOAT_EQ(p.size(0, false), 10);
    // The code has three digits at positions 16 to 18, counted from 0, the same form that
    // UpgradeOldLayout gives to the codes it converts.
    EXPECT_EQ(p.styleCode(), "102030405       060 ");
    EXPECT_EQ(p.integer(ProductRecord::kRecordKind), 2);
    EXPECT_EQ(p.integer(ProductRecord::kOrientCode), 3);
    EXPECT_EQ(p.integer(ProductRecord::kControlFace), 6);
    EXPECT_EQ(p.integer(ProductRecord::kLoadCode), 0);
    EXPECT_EQ(p.value(0), 0);
    EXPECT_EQ(p.text(ProductRecord::kFlags, 1), "0");
    EXPECT_EQ(p.text(ProductRecord::kText, 1), "0");
    // The family's own upgrade would also change these.
    EXPECT_EQ(p.integer(ProductRecord::kPriorityCode), 0);
    // UpgradeOldLayout would set the priority code and the sequence to 1, so the zeros show that
    // this reader does not go through it.
    EXPECT_EQ(p.integer(ProductRecord::kSequence), 0);
    EXPECT_EQ(p.integer(ProductRecord::kStackRestriction), 0);
    EXPECT_EQ(r.vehicle.integer(VehicleRecord::kAvailable), 0);
    EXPECT_EQ(textOf(r.vehicle.shortName()), "");
    ASSERT_EQ(r.placed.size(), 1u);
    EXPECT_EQ(r.placed[0].orientation(), 1);
    EXPECT_EQ(r.editorState.integer(0), 4);
}

// An M file of each version: 1 and 2 end with the editor state, 3 adds the axles
// and sections, 4 the spare table and the rules; 0 and 5 are refused.
TEST(PalletProgramFile, MFilesOfVersionsOneToFourAreReadWhole)
{
    // The writer takes the number of rows from the counts in the input and summary records, so
    // these are set along with the table sizes.
    LoadRecords written;
    written.input.setText(InputDataRecord::kLayoutTag, 4, "LBV3");
    written.input.setInteger(InputDataRecord::kProductCount, 2);
    written.summary.setInteger(LoadSummary::kItemCount, 3);
    written.products.resize(2);
    written.placed.resize(3);
    // The mark is on the last item, so the check at the end of the loop passes only if every row
    // before it was given the right length.
    written.placed[2].setInteger(PlacedItem::kProduct, 2);
    // One version 4 file serves for all versions, since the records that later versions add come
    // at the end. With 2 products and 3 items, versions 1 and 2 are its first 2363 bytes, version
    // 3 its first 2555 and version 4 all 3083.
    const std::vector<uint8_t> four = WriteRecordFile(written, {});
    for (int16_t version : {0, 1, 2, 3, 4, 5}) {
        // Versions 0 and 5 borrow the length of versions 1 and 4, so that their refusal comes from
        // the version number and not from a wrong size.
        SCOPED_TRACE(version);
        const std::size_t size = RecordFileSize(version < 1 ? 1 : version > 4 ? 4 : version, 2, 3,
                                                ProductRows::Standard, ItemRows::Plain);
        std::vector<uint8_t> bytes(four.begin(), four.begin() + static_cast<std::ptrdiff_t>(size));
        // The version is a 16-bit number at offset 6 with its low byte first; the high byte is
        // already 0.
        bytes[6] = static_cast<uint8_t>(version);
        LoadRecords r;

        const ReadOutcome outcome = ReadRecordFile(bytes, r, kPalletLoadFileRead);

        EXPECT_EQ(outcome.read(), version >= 1 && version <= 4) << outcome.error;
        if (outcome.read()) {
            EXPECT_EQ(r.placed.at(2).product(), 2);
        }
    }
}

TEST(PalletProgramFile, AShortFileReadsItsMissingRecordsAsZeros)
{
    std::vector<uint8_t> bytes = readHexFixture("nl2.hex");
    // The items start at 1773 + 2 * 246 = 2265 and take 20 bytes each. The cut keeps the first
    // item whole and five bytes of the second, which is enough for its product number but not for
    // its orientation.
    bytes.resize(2265 + 20 + 5); // cut inside the second item
    LoadRecords r;

    ASSERT_TRUE(ReadRecordFile(bytes, r, kNl2FileRead).read());

    ASSERT_EQ(r.placed.size(), 3u);
    EXPECT_EQ(r.placed[0].product(), 2);
    EXPECT_EQ(r.placed[1].product(), 2);
    EXPECT_EQ(r.placed[1].orientation(), 0);
    // A default-constructed record compares equal to one read as zeros, so it serves as the
    // expected value for records that lie wholly past the end.
    EXPECT_EQ(r.placed[2], PlacedItem{});
    EXPECT_EQ(r.nl2Trailer, Nl2TrailerRecord{});

    LoadRecords few;
    // Forty zero bytes end before both counts, at 52 and 1386. The M file reader refuses them for
    // their version; the NL2 reader accepts version 0 and takes the missing counts as 0.
    EXPECT_TRUE(ReadRecordFile(std::vector<uint8_t>(40, 0), few, kPalletLoadFileRead).status ==
                ReadStatus::Refused); // version 0
    EXPECT_TRUE(ReadRecordFile(std::vector<uint8_t>(40, 0), few, kNl2FileRead).read());
    EXPECT_EQ(few.placed.size(), 0u);
}

TEST(PalletProgramFile, NegativeCountsAreRefusedBeforeAnythingIsRead)
{
    // Offset 52 holds the item count in the summary and 1386 the product count in the input
    // record. Two 0xFF bytes make either of them -1.
    for (std::size_t at : {std::size_t{52}, std::size_t{1386}}) {
        SCOPED_TRACE(at);
        std::vector<uint8_t> bytes = readHexFixture("nl2.hex");
        bytes[at] = 0xFF;
        bytes[at + 1] = 0xFF;
        LoadRecords r;

        const ReadOutcome outcome = ReadRecordFile(bytes, r, kNl2FileRead);

        EXPECT_EQ(outcome.status, ReadStatus::Refused);
        EXPECT_NE(outcome.error.find("negative"), std::string::npos);
        // The fixture has three items, so an empty table shows that the refusal came before the
        // item rows were stored.
        EXPECT_TRUE(r.placed.empty());
    }
}

} // namespace
