/*
 * Checks how tab-separated text or rows already split into cells become a table of typed rows, and
 * how that table is installed for its row class. InitDataMap builds a complete new table first and
 * swaps it in only if no fatal problem was found, so a failed install leaves the previous one in
 * place. The installed table is static state of the row class, so tests that expect a null
 * dataMap() need a start without an installed table. Tables and rows are held through shared
 * pointers, which lets a test keep old ones across a replacement.
 */
#include "data/csv_data.h"

#include "data/csv_item.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "engine/log/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace CSV {
namespace {

// The smallest row class: only the base's id and cells.
class PlainRow final : public CSVData<PlainRow> {
public:
    // This name identifies the table in log messages, as in "Table plain: row 1, ..." further
    // down.
    static constexpr std::string_view fileName = "plain";
};

// Lists the ids in the iteration order of the map, so comparing the result checks order and number
// of rows as well as which ids are present.
std::vector<std::uint32_t> Ids(const DataMap<PlainRow>& map) {
    std::vector<std::uint32_t> ids;
    for (const auto& row : map) {
        ids.push_back(row->id);
    }
    return ids;
}

// One text that must install, with the ids expected in row order. The name becomes the suffix of
// the test name, so it must be unique and made of letters, digits or underscores; PrintTo shows it
// instead of the raw text.
struct TextCase {
    const char* name;
    std::string text;
    std::vector<std::uint32_t> ids;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class TableTextCases : public testing::TestWithParam<TextCase> {};

// Text without data rows still counts as success: it installs an empty table, not a null one.
TEST_P(TableTextCases, InstallsTheDataRowsInTheirOrder) {
    ASSERT_TRUE(PlainRow::InitDataMap(GetParam().text));
    ASSERT_TRUE(PlainRow::dataMap());
    EXPECT_EQ(Ids(*PlainRow::dataMap()), GetParam().ids);
}

// The first line is dropped whatever it holds: "\n7\tx" has a blank header and yields 7, while in
// "5\tlooks like a row\n6\tx" the 5 is lost and only 6 remains. Later lines with nothing but white
// space are skipped. An id that is not a number becomes 0 and the row stays, so "abc" and "2" give
// {0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Texts, TableTextCases,
    testing::Values(TextCase{"Empty", "", {}}, TextCase{"HeaderOnly", "id\tname", {}},
                    TextCase{"HeaderAndBlankRows", "id\n\n \t \r\n\r\n", {}},
                    TextCase{"BlankHeaderIsStillTheHeader", "\n7\tx", {7}},
                    TextCase{"NoFinalLineFeed", "id\n3\ta\n1\tb", {3, 1}},
                    TextCase{"FinalLineFeed", "id\n3\ta\n1\tb\n", {3, 1}},
                    TextCase{"CarriageReturns", "id\r\n3\ta\r\n\r\n1\tb\r\n", {3, 1}},
                    TextCase{"HeaderIsNeverRead", "5\tlooks like a row\n6\tx", {6}},
                    TextCase{"NonNumericIdIsZero", "id\nabc\tx\n2\ty", {0, 2}},
                    TextCase{"IdCellAloneWithWhiteSpace", "id\n 8 \r", {8}}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The tab before the carriage return opens a sixth cell, so "\r" is a cell of its own. Cells
// beyond the columns that CSVItem reads stay available in data.
TEST(CSVData, RowKeepsEveryCellIncludingTheOnesItsClassDoesNotRead) {
    ASSERT_TRUE(CSVItem::InitDataMap("id\n1\tStar\tI-1_item_01\t0\textra\t\r"));
    auto item = CSVItem::dataMap()->Find(1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data,
              (std::vector<std::string>{"1", "Star", "I-1_item_01", "0", "extra", "\r"}));
    EXPECT_EQ(item->sIcon, "I-1_item_01");
}

// Lines are cut at the line feed only, so the last cell of a CRLF row ends in "\r". A number cell
// tolerates that ("2\r" is 2, BlackHole), but a text cell keeps it ("icon\r"). A text column in
// the middle, such as sPath, is not affected.
TEST(CSVData, CarriageReturnStaysInALastTextCellAndNumbersIgnoreIt) {
    ASSERT_TRUE(CSVItem::InitDataMap("id\r\n1\tStar\tI-1_item_01\t2\r\n"));
    EXPECT_EQ(CSVItem::dataMap()->Find(1)->eKind, eItemKind::BlackHole);
    ASSERT_TRUE(CSVScene::InitDataMap("id\r\n1\t1\tHome\t1\t0\t2\tHomeScene\t1\ticon\r\n"));
    EXPECT_EQ(CSVScene::dataMap()->Find(1)->sIconPath, "icon\r");
    EXPECT_EQ(CSVScene::dataMap()->Find(1)->sPath, "HomeScene");
}

TEST(CSVData, SecondInstallReplacesTheWholeTable) {
    ASSERT_TRUE(PlainRow::InitDataMap("id\n1\told\n2\told"));
    auto first = PlainRow::dataMap();
    // Id 2 occurs in both texts. The row held here must still read "old" afterwards, which shows
    // that an install builds new rows and does not overwrite existing ones.
    auto keptRow = first->Find(2);
    ASSERT_TRUE(PlainRow::InitDataMap("id\n2\tnew\n3\tnew"));
    EXPECT_EQ(Ids(*PlainRow::dataMap()), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_FALSE(PlainRow::dataMap()->Contains(1));
    EXPECT_EQ(PlainRow::dataMap()->Find(2)->data[1], "new");
    EXPECT_EQ(keptRow->data[1], "old");
}

// A text that must be refused, with the complete log message expected for the cell at fault.
struct FailingCase {
    const char* name;
    std::string text;
    std::string logged;
    friend void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.name; }
};

class FailingTextCases : public testing::TestWithParam<FailingCase> {};

// The pointers are compared, not the contents: after a failure dataMap() must still be the same
// table object. The callback belongs to success only, so it must not run here.
TEST_P(FailingTextCases, KeepThePreviousTableAndLogTheCell) {
    const std::string good = "id\n1\tOne\t1\tS-1_planet_01\t30\t3~2\t2\t3~3\t0\t0\t0\t0\t0\n";
    ASSERT_TRUE(CSVStage::InitDataMap(good));
    auto before = CSVStage::dataMap();
    engine::LogCapture capture;
    bool called = false;
    EXPECT_FALSE(CSVStage::InitDataMap(GetParam().text, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(CSVStage::dataMap(), before);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, GetParam().logged))
        << testing::PrintToString(capture.Texts());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Table stage not installed: it keeps the rows it had"));
}

// Rows are counted from 1 without the header, cells from 0. In TooFewCells the row has cells 0 to
// 7, so cell 8 is the first one not found. In TwoBadIdsAreBothZero, "x" and "y" both read as 0, so
// the second row repeats the id of the first, and the message quotes the cell's own text "y", not
// the 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, FailingTextCases,
    testing::Values(
        FailingCase{"TooFewCells", "id\n2\tTwo\t2\tS\t30\t3~2\t2\t3~3\n",
                    "Table stage: row 1, cell 8 (eObstructive): expected integer (the row has only "
                    "8 cells), found no cell"},
        FailingCase{
            "RepeatedId",
            "id\n2\tA\t2\tS\t30\t3~2\t2\t0\t0\t0\t0\t0\t0\n2\tB\t2\tS\t30\t3~2\t2\t0\t0\t0\t0"
            "\t0\t0\n",
            "Table stage: row 2, cell 0 (id): expected an id not used by an earlier row, "
            "found \"2\""},
        FailingCase{
            "TwoBadIdsAreBothZero",
            "id\nx\tA\t2\tS\t30\t3~2\t2\t0\t0\t0\t0\t0\t0\ny\tB\t2\tS\t30\t3~2\t2\t0\t0\t0\t0"
            "\t0\t0\n",
            "Table stage: row 2, cell 0 (id): expected an id not used by an earlier row, "
            "found \"y\""},
        FailingCase{"SingleItemVector", "id\n2\tA\t2\tS\t30\t3~2\t2\t0\t0\t0\t0\t0\t5\n",
                    "Table stage: row 1, cell 12 (vOffset): expected vector (\"0\", or x~y or "
                    "x~y~z), found \"5\""}),
    [](const testing::TestParamInfo<FailingCase>& info) { return info.param.name; });

// With no earlier table to keep, a failed install leaves dataMap() null. The test therefore relies
// on PlainRow having no table when it starts.
TEST(CSVData, FirstFailedInstallLeavesNoTable) {
    engine::LogCapture capture;
    EXPECT_FALSE(PlainRow::InitDataMap("id\n1\ta\n1\tb"));
    EXPECT_EQ(PlainRow::dataMap(), nullptr);
}

// Reading goes on after a fatal problem, so one pass reports all the rows. Row 2 stops at its
// first absent cell: it has cells 0 and 1, so cell 2 is reported and cell 3 is not. For row 3 the
// repeated id comes after the problem in cell 3, because the id is compared with earlier rows once
// the row's cells have been read. One fatal problem is enough to return no map.
TEST(CSVData, ReportCollectsEveryProblemOfTheText) {
    CSVParseReport report;
    auto map = CSVData<>::FormatData<CSVItem>(
        "id\n1\tStar\tI-1_item_01\tx\n2\tGlass\n1\tHole\tI-1_item_03\t9\n", report);
    EXPECT_EQ(map, nullptr);
    std::vector<std::string> described;
    for (const auto& problem : report.problems) {
        described.push_back(problem.Describe() + (problem.fatal ? " [fatal]" : ""));
    }
    EXPECT_EQ(described,
              (std::vector<std::string>{
                  "row 1, cell 3 (eKind): expected integer, found \"x\"",
                  "row 2, cell 2 (sIcon): expected text (the row has only 2 cells), found no cell "
                  "[fatal]",
                  "row 3, cell 3 (eKind): expected a value from 0 to 2, found \"9\"",
                  "row 3, cell 0 (id): expected an id not used by an earlier row, found \"1\" "
                  "[fatal]",
              }));
}

// A cell that is not a number is reported but not fatal: the row takes the fallback ShootingStar
// and the map is returned. Describe writes the carriage return as a visible backslash and r.
TEST(CSVData, LenientFallbacksStillInstall) {
    CSVParseReport report;
    auto map = CSVData<>::FormatData<CSVItem>("id\n1\tStar\tI-1_item_01\tabc\r\n", report);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Find(1)->eKind, eItemKind::ShootingStar);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].Describe(),
              "row 1, cell 3 (eKind): expected integer, found \"abc\\r\"");
}

// Stored rows differ from text here: the row {""} is kept and its blank id reads as 0, giving 4,
// 0, 5. GetDataMap only hands the table to its callback, so dataMap() stays null until InitDataMap
// is called with the same rows.
TEST(CSVData, StoredRowsSkipTheHeaderButNoBlankRow) {
    CSVRows rows = {{"id", "name"}, {"4", "a"}, {""}, {"5", "b"}};
    std::shared_ptr<DataMap<PlainRow>> received;
    ASSERT_TRUE(CSVData<>::GetDataMap<PlainRow>(
        rows, [&](std::shared_ptr<DataMap<PlainRow>> map) { received = std::move(map); }));
    ASSERT_TRUE(received);
    EXPECT_EQ(Ids(*received), (std::vector<std::uint32_t>{4, 0, 5}));
    EXPECT_EQ(PlainRow::dataMap(), nullptr);
    ASSERT_TRUE(PlainRow::InitDataMap(rows));
    EXPECT_EQ(PlainRow::dataMap()->size(), 3u);
}

// A row with no cells is not the same as a row with one blank cell: the blank id reads as 0, but
// an absent id cell is fatal.
TEST(CSVData, StoredRowWithoutCellsFailsWithoutCrashing) {
    engine::LogCapture capture;
    CSVRows rows = {{"id"}, {}, {}};
    EXPECT_FALSE(PlainRow::InitDataMap(rows));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Table plain: row 1, cell 0 (id): expected unsigned (the row has "
                                 "only 0 cells), found no cell"));
}

// The row alone keeps its text, its cells and its lists: nothing else of the old table is held.
TEST(CSVData, AKeptRowOutlivesItsReplacedTable) {
    ASSERT_TRUE(CSVStage::InitDataMap(
        "id\n4\tFour\t4\tS-1_planet_04\t36.5\t4~3\t3\t4~4~4\t1\t2\t12~18\t3~1~2\t-1.32~1.16\t"
        "extra\n"));
    std::shared_ptr<const CSVStage> kept = CSVStage::GetStage(4);
    ASSERT_TRUE(kept);
    // Replaces the table, after which kept is the only reference this test holds to anything of
    // the old one.
    ASSERT_TRUE(CSVStage::InitDataMap("id\n5\tFive\t5\tS\t30\t3~2\t2\t3~3\t0\t0\t0\t0\t0\n"));
    EXPECT_FALSE(CSVStage::dataMap()->Contains(4));
    EXPECT_EQ(kept->sStageName, "Four");
    EXPECT_EQ(kept->fTime, 36.5f);
    EXPECT_EQ(kept->vSize, (std::vector<std::int32_t>{4, 3}));
    EXPECT_EQ(kept->iCharacterPerType, (std::vector<std::int32_t>{4, 4, 4}));
    EXPECT_EQ(kept->fObstructiveTimeList, (std::vector<float>{12.0f, 18.0f}));
    EXPECT_EQ(kept->iOrder, (std::vector<std::uint32_t>{3, 1, 2}));
    // Two pieces fill x and y; z becomes 0.
    EXPECT_EQ(kept->vOffset, (engine::Vector3{-1.32f, 1.16f, 0.0f}));
    // The 13 columns that the class reads, cells 0 to 12, plus the extra one at index 13.
    EXPECT_EQ(kept->data.size(), 14u);
    EXPECT_EQ(kept->data[13], "extra");
}

// A copy of a list owns its numbers, so it stays valid without the row it came from.
TEST(CSVData, ACopiedListNeedsNoTable) {
    ASSERT_TRUE(CSVStage::InitDataMap("id\n1\tOne\t1\tS\t30\t3~2\t2\t1~2~3~4~5\t0\t0\t0\t0\t0\n"));
    // The shared pointer from GetStage is a temporary that ends with this statement, so perType
    // must not refer to numbers stored in the row.
    NumberList<std::int32_t> perType = CSVStage::GetStage(1)->iCharacterPerType;
    const std::vector<std::int32_t> asVector = perType;
    // Drops the table, and with it the last reference this test had to the row.
    CSVStage::SetDataMap(nullptr);
    EXPECT_EQ(perType, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(asVector, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    perType = {7, 8};
    EXPECT_EQ(perType, (std::vector<std::int32_t>{7, 8}));
}

// Ids that share their low bits, and the extremes, are each found under their own id.
TEST(CSVData, IdsFarApartAreEachFound) {
    // 0, 65536, 131072 and 2^31 agree in their low 16 bits, and 2 and 1026 in their low 10, so a
    // lookup that uses only low bits must still compare the whole id.
    const std::vector<std::uint32_t> ids = {0u, 65536u, 131072u, 1u << 31, 4294967295u, 2u, 1026u};
    std::string text = "id\n";
    for (std::uint32_t id : ids) {
        text += std::to_string(id) + "\trow " + std::to_string(id) + "\n";
    }
    // Adds 300 ids from 409600 to 1634304, all multiples of 4096 and none equal to an id in the
    // list above, so the total is 307.
    for (std::uint32_t id = 100; id < 400; ++id) {
        text += std::to_string(id * 4096) + "\tmany\n";
    }
    ASSERT_TRUE(PlainRow::InitDataMap(text));
    auto map = PlainRow::dataMap();
    EXPECT_EQ(map->size(), ids.size() + 300);
    for (std::uint32_t id : ids) {
        auto row = map->Find(id);
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(row->data[1], "row " + std::to_string(id));
    }
    for (std::uint32_t id = 100; id < 400; ++id) {
        EXPECT_TRUE(map->Contains(id * 4096)) << id;
    }
    EXPECT_FALSE(map->Contains(3));
    // 4096 shares its low 12 bits with many stored ids but was not added itself, so finding a row
    // here would mean that only part of the id was compared.
    EXPECT_EQ(map->Find(4096), nullptr);
}

// Stored rows were split already: a tab inside one of their cells is part of that cell.
TEST(CSVData, StoredCellsAreKeptVerbatim) {
    CSVRows rows = {{"id"}, {"3", "a\tb", ""}};
    ASSERT_TRUE(PlainRow::InitDataMap(rows));
    EXPECT_EQ(PlainRow::dataMap()->Find(3)->data, (std::vector<std::string>{"3", "a\tb", ""}));
}

}  // namespace
}  // namespace CSV
