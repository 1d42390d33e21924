/*
 * Feeds hand-built bytes to TableDataManager::Parse and reads the result back through the
 * manager's static getters, so what is tested is the file format and not a writer. Parse does not
 * throw on bad input in these tests: it stops, leaves a message in LastError and keeps the rows
 * read so far. Tables, current language and missing keys are static state that outlives a test, so
 * the fixture resets the language and the tables after each one. The last two tests use
 * BinaryReader directly and need no such cleanup.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/BallTableData.h"
#include "core/BinaryReader.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "unit/core/TableBytes.h"
#include "unit/platform/LogCapture.h"

namespace {

// The fixture for tests that parse. Cleanup is in TearDown, so it also runs after a failed ASSERT.
class TableDataManagerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Tests that call GetText without a language count on English being current at the start,
        // and some of them switch to another language.
        TableDataManager::Language(kLanguage::English);
        // An empty file drops the rows of the test, since a parse replaces what the one before it
        // loaded.
        TableDataManager::Parse({});
    }
};

// Reduces a group to its entry numbers in stored order, so one comparison checks both which rows
// are in the group and their sequence. It reads them through the ITableData interface and needs no
// cast to a row type.
std::vector<int32_t> GroupEntries(const std::vector<std::unique_ptr<ITableData>>& group) {
    std::vector<int32_t> entries;
    for (const auto& row : group) {
        entries.push_back(row->GetEntry());
    }
    return entries;
}

// Separates an empty sheet from an absent one: a header with a count of 0 gives an empty table,
// while a sheet that is not in the file gives nullptr. The false flag makes it a plain sheet, so
// the grouped getter has nothing for it.
TEST_F(TableDataManagerTest, EmptyPlainSheetStillExists) {
    // Bytes() refers into the temporary builder, which lives until the end of this full statement.
    // Keeping that reference for a later line would leave it dangling.
    TableDataManager::Parse(TableBytes().Sheet("BallTableData", false, 0).Bytes());

    const auto* table = TableDataManager::GetRawDataTable(TableDataSheet::Ball);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->empty());
    EXPECT_EQ(TableDataManager::GetRawDataTable(TableDataSheet::Boss), nullptr);
    EXPECT_EQ(TableDataManager::GetRawDataArrayTable(TableDataSheet::Ball), nullptr);
    EXPECT_EQ(TableDataManager::LastError(), "");
}

// In a grouped sheet an entry above zero starts a new group under that number, and zero or a
// negative number joins the open one. So 5, 0, 0, 7, -1 becomes group 5 with {5, 0, 0} and group 7
// with {7, -1}.
TEST_F(TableDataManagerTest, GroupOpensAtEveryPositiveEntry) {
    TableBytes bytes;
    bytes.Sheet("EvolutionTableData", true, 5)
        .Evolution(5)
        .Evolution(0)
        .Evolution(0)
        .Evolution(7)
        .Evolution(-1);
    TableDataManager::Parse(bytes.Bytes());

    const auto* groups = TableDataManager::GetRawDataArrayTable(TableDataSheet::Evolution);
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->size(), 2u);
    // Joined rows keep their own entry, so the two zeros do not clash here as repeated entries do
    // in a plain sheet.
    EXPECT_EQ(GroupEntries(groups->at(5)), (std::vector<int32_t>{5, 0, 0}));
    EXPECT_EQ(GroupEntries(groups->at(7)), (std::vector<int32_t>{7, -1}));
    // A sheet is held in one form only; a grouped one cannot be read through the plain getter.
    EXPECT_EQ(TableDataManager::GetRawDataTable(TableDataSheet::Evolution), nullptr);
}

// The first row has no open group to join, so -2 starts one although it is not positive. The 0
// then joins it, and 3 opens the next.
TEST_F(TableDataManagerTest, FirstRowOpensAGroupWhateverItsEntry) {
    TableDataManager::Parse(
        TableBytes().Sheet("EvolutionTableData", true, 3).Evolution(-2).Evolution(0).Evolution(3).Bytes());

    const auto* groups = TableDataManager::GetRawDataArrayTable(TableDataSheet::Evolution);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(GroupEntries(groups->at(-2)), (std::vector<int32_t>{-2, 0}));
    EXPECT_EQ(GroupEntries(groups->at(3)), (std::vector<int32_t>{3}));
}

// The file holds the texts as English, Simplified, Traditional, Japanese. Each text here is
// different, so a reader that stored them by file position under the wrong language would return
// the wrong string.
TEST_F(TableDataManagerTest, TextsAreKeptInLanguageOrderNotFileOrder) {
    TableBytes bytes;
    bytes.Sheet("LocalizationTableData", false, 1)
        .Text(1, "sk_hello", "Hello", "S-hello", "T-hello", "J-hello");
    TableDataManager::Parse(bytes.Bytes());

    EXPECT_EQ(TableDataManager::GetText("sk_hello", kLanguage::English), "Hello");
    EXPECT_EQ(TableDataManager::GetText("sk_hello", kLanguage::Japanese), "J-hello");
    EXPECT_EQ(TableDataManager::GetText("sk_hello", kLanguage::Simplified), "S-hello");
    EXPECT_EQ(TableDataManager::GetText("sk_hello", kLanguage::Traditional), "T-hello");
    // Count is not a language with a text of its own. Asking for it must give an empty string and
    // not read past the stored texts.
    EXPECT_EQ(TableDataManager::GetText("sk_hello", kLanguage::Count), "");

    // Without a language argument the lookup uses the current one, and a switch takes effect at
    // once, without another parse.
    EXPECT_EQ(TableDataManager::GetText("sk_hello"), "Hello");
    TableDataManager::Language(kLanguage::Traditional);
    EXPECT_EQ(TableDataManager::Language(), kLanguage::Traditional);
    EXPECT_EQ(TableDataManager::GetText("sk_hello"), "T-hello");

    EXPECT_EQ(TableDataManager::GetText("sk_nobody_defined_this"), "");
    EXPECT_EQ(TableDataManager::GetText("sk_nobody_defined_this", kLanguage::Japanese), "");
}

// A lookup that finds nothing returns an empty string, but it also leaves a trace. Three lookups
// of the same key must give one entry in MissingKeys and one warning, so text fetched again and
// again does not flood the log.
TEST_F(TableDataManagerTest, AKeyWithoutTextIsRecordedAndLoggedOnceUntilTheNextParse) {
    TableBytes bytes;
    bytes.Sheet("LocalizationTableData", false, 1).Text(1, "sk_hello", "Hello", "S", "T", "J");
    TableDataManager::Parse(bytes.Bytes());
    LogCapture log;
    EXPECT_EQ(TableDataManager::GetText("sk_hello"), "Hello");
    // A lookup that succeeds must not be recorded.
    EXPECT_TRUE(TableDataManager::MissingKeys().empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TableDataManager::GetText("sk_gone"), "");
    }
    EXPECT_EQ(TableDataManager::MissingKeys(), std::set<std::string>{"sk_gone"});
    std::vector<std::string> warnings = log.Lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sk_gone"), std::string::npos);

    // Parsing again clears the record, even when the bytes are the same and the key is still
    // absent.
    TableDataManager::Parse(bytes.Bytes());
    EXPECT_TRUE(TableDataManager::MissingKeys().empty());
}

// A repeated text key is tolerated: the later row is skipped with a warning and LastError stays
// empty. The two rows have different entries, 1 and 2, so only the key repeats. A repeated entry,
// in contrast, ends the parse.
TEST_F(TableDataManagerTest, RepeatedTextKeyKeepsTheFirstAndParsingGoesOn) {
    TableBytes bytes;
    bytes.Sheet("LocalizationTableData", false, 2)
        .Text(1, "sk_key", "first", "s", "t", "j")
        .Text(2, "sk_key", "second", "s", "t", "j");
    // This sheet comes after the skipped row. It can be read only if that row's bytes were
    // consumed in full, so finding row 1001 shows that the reader kept its place.
    bytes.Sheet("EvolutionTableData", false, 1).Evolution(1001);
    // Must exist before the parse, which is when the warning is logged.
    LogCapture log;
    TableDataManager::Parse(bytes.Bytes());

    // The game's log keeps info and above; the skipped row must show there.
    std::vector<std::string> warnings = log.Lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sk_key"), std::string::npos);
    EXPECT_EQ(TableDataManager::GetText("sk_key"), "first");
    EXPECT_NE(TableDataManager::GetRow<EvolutionTableData>(TableDataSheet::Evolution, 1001), nullptr);
    EXPECT_EQ(TableDataManager::LastError(), "");
}

// The third row repeats entry 1001, so the parse ends there. Rows 1001 and 1002 stay, 1003 is not
// reached, and neither is the ball sheet behind it. The boss sheet was complete before the fault
// and remains, even with no rows.
TEST_F(TableDataManagerTest, RepeatedEntryStopsTheParseAndKeepsWhatCameBefore) {
    TableBytes bytes;
    bytes.Sheet("BossTableData", false, 0);
    bytes.Sheet("EvolutionTableData", false, 4)
        .Evolution(1001)
        .Evolution(1002)
        .Evolution(1001)
        .Evolution(1003);
    bytes.Sheet("BallTableData", false, 0);
    TableDataManager::Parse(bytes.Bytes());

    EXPECT_NE(TableDataManager::GetRawDataTable(TableDataSheet::Boss), nullptr);
    const auto rows = TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Entry(), 1001);
    EXPECT_EQ(rows[1]->Entry(), 1002);
    EXPECT_EQ(TableDataManager::GetRawDataTable(TableDataSheet::Ball), nullptr);
    // Rows are counted from 0 in the message, so the third row is "row 2".
    EXPECT_NE(TableDataManager::LastError().find("EvolutionTableData row 2"), std::string::npos)
        << TableDataManager::LastError();
}

// One kind of damage and the words its error must contain. The bytes are a fragment, not a whole
// file: the test puts a good sheet in front of them.
struct ParseFault {
    const char* name;
    // Held by value. The builder calls in the list return a reference to a temporary, which is
    // copied here before the temporary ends.
    TableBytes bytes;
    const char* errorPart;
};

// Takes the cleanup from the fixture above and adds only the parameter interface. TestWithParam
// would not do, as it brings in a second ::testing::Test base.
class TableDataManagerFaultTest : public TableDataManagerTest,
                                  public ::testing::WithParamInterface<ParseFault> {};

// The good sheet with row 1001 is read first, so each case checks two promises together: the error
// names the fault, and the rows read before it can still be fetched.
TEST_P(TableDataManagerFaultTest, StopsWithAnErrorAndKeepsTheEarlierRows) {
    TableBytes bytes;
    bytes.Sheet("EvolutionTableData", false, 1).Evolution(1001);
    std::vector<uint8_t> file = bytes.Bytes();
    const std::vector<uint8_t>& fault = GetParam().bytes.Bytes();
    // Sheets follow one another with nothing between them, so appending the bytes is enough to
    // make the fault the second sheet.
    file.insert(file.end(), fault.begin(), fault.end());
    TableDataManager::Parse(file);

    EXPECT_NE(TableDataManager::GetRow<EvolutionTableData>(TableDataSheet::Evolution, 1001), nullptr);
    EXPECT_NE(TableDataManager::LastError().find(GetParam().errorPart), std::string::npos)
        << TableDataManager::LastError();
}

// Cut(2) leaves two of the four bytes of the row count. Cut(3) shortens "sk_evo_1002" to 8 bytes
// while its length still says 11. The name with stray bytes is built with an explicit size of 6,
// since a plain literal would end at the NUL. In the group case both 4s are positive, so each
// tries to open group 4. A 32-bit length needs at most five bytes of seven bits; here the fifth
// still has its top bit set and asks for a sixth.
INSTANTIATE_TEST_SUITE_P(
    Faults, TableDataManagerFaultTest,
    ::testing::Values(
        ParseFault{"UnknownRowType", TableBytes().Sheet("MonsterTableData", false, 0), "MonsterTableData"},
        // The stray bytes are shown, so the message is not cut short at the NUL.
        ParseFault{"RowTypeWithStrayBytes", TableBytes().Sheet(std::string("Ba\0ll\xff", 6), false, 0),
                   "\"Ba\\x00ll\\xFF\" is not a row type"},
        ParseFault{"FileEndsInsideARow",
                   TableBytes().Sheet("BossTableData", false, 1).Int32(1).String("Boss01"),
                   "BossTableData row 0"},
        ParseFault{"FileEndsInsideTheSheetHeader",
                   TableBytes().String("BallTableData").Byte(0).Int32(1).Cut(2), "sheet header"},
        ParseFault{"FileEndsInsideAString",
                   TableBytes().Sheet("EvolutionTableData", false, 1).Evolution(1002).Cut(3),
                   "EvolutionTableData row 0"},
        ParseFault{"RepeatedGroupKey",
                   TableBytes().Sheet("EvolutionTableData", true, 2).Evolution(4).Evolution(4), "group 4"},
        ParseFault{"StringLengthOverFiveBytes",
                   TableBytes().Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x01),
                   "five bytes"}),
    [](const ::testing::TestParamInfo<ParseFault>& info) { return info.param.name; });

// Two sheets of the same type in one file are merged, giving 2 rows. Two parses are not: after the
// second file, which has no evolution sheet, that table is absent and not merely empty.
TEST_F(TableDataManagerTest, RepeatedSheetsAddToOneTableAndParseStartsAfresh) {
    TableBytes first;
    first.Sheet("EvolutionTableData", false, 1).Evolution(1001);
    first.Sheet("EvolutionTableData", false, 1).Evolution(1002);
    TableDataManager::Parse(first.Bytes());
    EXPECT_EQ(TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution).size(), 2u);

    TableBytes second;
    second.Sheet("LocalizationTableData", false, 1).Text(1, "sk_new", "n", "n", "n", "n");
    TableDataManager::Parse(second.Bytes());
    EXPECT_EQ(TableDataManager::GetRawDataTable(TableDataSheet::Evolution), nullptr);
    EXPECT_EQ(TableDataManager::GetText("sk_new"), "n");
}

// GetRows must return 1003, 1001, 1002: the order of the bytes, carried on across the two sheets.
// A table walked in key order would return 1001 first and fail.
TEST_F(TableDataManagerTest, RowsAreWalkedInFileOrderNotEntryOrder) {
    // Bosses are summoned, evolution columns filled and quest steps taken in this order.
    TableBytes bytes;
    bytes.Sheet("EvolutionTableData", false, 2).Evolution(1003).Evolution(1001);
    bytes.Sheet("EvolutionTableData", false, 1).Evolution(1002);
    TableDataManager::Parse(bytes.Bytes());

    std::vector<int32_t> entries;
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        entries.push_back(row->Entry());
    }
    EXPECT_EQ(entries, (std::vector<int32_t>{1003, 1001, 1002}));
    // The row type asked for must match the rows held. Asking for boss rows in the evolution sheet
    // gives an empty list and not wrongly cast pointers, the same answer as for a sheet that is
    // absent.
    EXPECT_TRUE(TableDataManager::GetRows<BossTableData>(TableDataSheet::Evolution).empty());
    EXPECT_TRUE(TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).empty());
}

// Spells out the byte layout of a ball row. Fields carry no names or markers, so one that is
// added, dropped or moved in the reader shifts the ones after it, and this list must change with
// it. The colour at the end is a count of 4 followed by four single bytes.
TEST_F(TableDataManagerTest, BallRowReadsEveryFieldInFileOrder) {
    TableBytes bytes;
    // Defines the ball's name and its prime name but leaves out sk_ball_x_desc, so the row also
    // shows what a key without text gives.
    bytes.Sheet("LocalizationTableData", false, 2)
        .Text(1, "sk_ball_x", "X Ball", "S", "T", "J")
        .Text(2, "sk_prime_x", "Reach", "S2", "T2", "J2");
    bytes.Sheet("BallTableData", false, 1)
        .Int32(1002)
        .String("Ball1002")
        .String("Explode")
        .Int32(5000)
        .Float(1.25f)
        .Int32(7)
        .Int32(4)
        .Int32(2)
        .Int32(500)
        .Float(1.14f)
        .Int32(2)
        .Int32(1)
        .Int32(10000)
        .Float(3.0f)
        .Int32(6)
        .Byte(2)  // any non-zero byte is true
        .String("sk_prime_x")
        .String("sk_ball_x")
        .String("sk_ball_x_desc")
        .Int32(4)
        .Byte(255)
        .Byte(122)
        .Byte(32)
        .Byte(200);
    TableDataManager::Parse(bytes.Bytes());
    // Checked first, because a row that failed to parse would make the field checks below
    // meaningless.
    ASSERT_EQ(TableDataManager::LastError(), "");

    const BallTableData* ball = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, 1002);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Entry(), 1002);
    EXPECT_EQ(ball->Icon(), "Ball1002");
    EXPECT_EQ(ball->Anim(), "Explode");
    EXPECT_EQ(ball->CreateCost(), 5000);
    // Exact comparison is fine for the floats: their bits are copied into the file and back with
    // no arithmetic or text in between.
    EXPECT_EQ(ball->CreateCostMul(), 1.25f);
    EXPECT_EQ(ball->Speed(), 7);
    EXPECT_EQ(ball->Power(), 4);
    EXPECT_EQ(ball->PowerAdd(), 2);
    EXPECT_EQ(ball->PowerCost(), 500);
    EXPECT_EQ(ball->PowerCostMul(), 1.14f);
    EXPECT_EQ(ball->Prime(), 2);
    EXPECT_EQ(ball->PrimeAdd(), 1);
    EXPECT_EQ(ball->PrimeCost(), 10000);
    EXPECT_EQ(ball->PrimeCostMul(), 3.0f);
    EXPECT_EQ(ball->PrimeMaxLevel(), 6);
    EXPECT_TRUE(ball->PrimeSpeed());
    EXPECT_EQ(ball->Color(), (std::vector<uint8_t>{255, 122, 32, 200}));

    // Translating properties follow the language; the stored keys stay as written.
    EXPECT_EQ(ball->NameKey(), "sk_ball_x");
    EXPECT_EQ(ball->Name(), "X Ball");
    EXPECT_EQ(ball->PrimeName(), "Reach");
    // The row does have a description key, but no text exists for it, so the property is empty.
    EXPECT_EQ(ball->Description(), "");
    // The row is not parsed again, yet its names change, so the translation is looked up when the
    // property is read and not stored in the row.
    TableDataManager::Language(kLanguage::Japanese);
    EXPECT_EQ(ball->Name(), "J");
    EXPECT_EQ(ball->PrimeName(), "J2");

    // GetRow gives nullptr both for an existing entry asked for as the wrong type and for an entry
    // that is not in the sheet.
    EXPECT_EQ(TableDataManager::GetRow<BossTableData>(TableDataSheet::Ball, 1002), nullptr);
    EXPECT_EQ(TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, 1003), nullptr);
}

// String lengths are stored seven bits at a time, lowest first, with the top bit meaning that more
// follows. For 200 the low seven bits are 0x48, which becomes 0xC8 with the top bit set, and 200
// >> 7 leaves 0x01.
TEST(BinaryReaderTest, LengthOf200TakesTwoBytes) {
    TableBytes bytes;
    bytes.String(std::string(200, 'a')).Int32(-7);
    ASSERT_EQ(bytes.Bytes()[0], 0xC8);
    ASSERT_EQ(bytes.Bytes()[1], 0x01);

    BinaryReader reader(bytes.Bytes());
    EXPECT_EQ(reader.ReadString(), std::string(200, 'a'));
    // Two length bytes plus 200 characters. The number read next proves that the string ended at
    // exactly the right place.
    EXPECT_EQ(reader.Position(), 202u);
    EXPECT_EQ(reader.ReadInt32(), -7);
    EXPECT_EQ(reader.Remaining(), 0u);
    // Reading past the end throws and does not return a made-up value.
    EXPECT_THROW(reader.ReadByte(), BinaryReader::Error);
}

// The bytes are written out here without the builder, so a mistake shared by builder and reader
// cannot hide. 78 56 34 12 reads as 0x12345678, and 00 00 80 3F as 0x3F800000, which is 1.0f. A
// bool is one byte, with 7 counting as true, and 03 is the length of "abc".
TEST(BinaryReaderTest, ReadsLittleEndianPrimitives) {
    std::vector<uint8_t> bytes = {0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80,
                                  0x3F, 0x00, 0x07, 0x03, 'a',  'b',  'c'};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 0x12345678);
    EXPECT_EQ(reader.ReadFloat(), 1.0f);
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), "abc");
}

}  // namespace
