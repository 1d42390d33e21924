/*
 * Checks how EvolutionDetailCtrl::Describe fills a description's slots. Each case builds an
 * evolution row and a localized text in memory, parses both sheets, looks the row up and compares
 * the returned flag and the resulting string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EvolutionTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "ui/EvolutionDetailCtrl.h"
#include "unit/core/TableBytes.h"

namespace {

struct DescriptionCase {
    const char* name;
    const char* text;
    bool filled;
    const char* shown;
};

class EvolutionDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// The row's parameters are 70 and -7: one slot takes the first, two slots take the second as
// their only value, more keep the popup's own text.
TEST_P(EvolutionDescriptionTest, TheCountOfSlotsChoosesTheParameter) {
    const DescriptionCase& c = GetParam();
    TableBytes bytes;
    bytes.Sheet("EvolutionTableData", false, 1).Evolution(7);
    // The same text goes into all four text arguments, so the result does not depend on which of
    // them is read.
    bytes.Sheet("LocalizationTableData", false, 1).Text(1, "sk_evo_7", c.text, c.text, c.text, c.text);
    TableDataManager::Parse(bytes.Bytes());
    const auto* row = TableDataManager::GetRow<EvolutionTableData>(TableDataSheet::Evolution, 7);
    ASSERT_NE(row, nullptr);

    // Describe must leave this starting text alone when it returns false, which the last two cases
    // check.
    std::string text = "template";
    EXPECT_EQ(EvolutionDetailCtrl::Describe(*row, text), c.filled);
    EXPECT_EQ(text, c.shown);
}

// "{0} of {1}" has two slots like the -7 case, but one value cannot fill index 1, so it is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Slots, EvolutionDescriptionTest,
    ::testing::Values(DescriptionCase{"None", "Taps hit harder.", true, "Taps hit harder."},
                      DescriptionCase{"One", "Deals x{0}.", true, "Deals x70."},
                      DescriptionCase{"TwoOfTheSameSlot", "{0} now, {0} later", true, "-7 now, -7 later"},
                      DescriptionCase{"Three", "{0}, {0} and {0}", false, "template"},
                      DescriptionCase{"TwoSlotsOneValue", "{0} of {1}", false, "template"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
