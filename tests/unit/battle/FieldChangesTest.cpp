#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/FieldChanges.h"

namespace {

FieldChange Numbered(int32_t n) {
    FieldChange change;
    change.Entry = n;
    return change;
}

}  // namespace

/// Changes recorded by their number as they are asked for and as they are applied.
class FieldChangesTest : public ::testing::Test {
  protected:
    std::vector<int32_t> noticed;
    std::vector<int32_t> applied;
    FieldChanges changes{[this](const FieldChange& change) { noticed.push_back(change.Entry); },
                         [this](const FieldChange& change) { applied.push_back(change.Entry); }};
};

TEST_F(FieldChangesTest, AppliesAtOnceOutsideAResolution) {
    changes.Request(Numbered(1));
    EXPECT_EQ(applied, std::vector<int32_t>{1});
}

TEST_F(FieldChangesTest, WaitsForTheOutermostResolutionAndKeepsTheOrderAsked) {
    EXPECT_FALSE(changes.Resolving());
    {
        const FieldChanges::Hold outer(changes);
        changes.Request(Numbered(1));
        {
            const FieldChanges::Hold inner(changes);
            changes.Request(Numbered(2));
        }
        EXPECT_TRUE(changes.Resolving());
        EXPECT_TRUE(applied.empty());
        // Each is noted the moment it is asked for, inside the resolution.
        EXPECT_EQ(noticed, (std::vector<int32_t>{1, 2}));
        changes.Request(Numbered(3));
    }
    EXPECT_FALSE(changes.Resolving());
    EXPECT_EQ(applied, (std::vector<int32_t>{1, 2, 3}));
    // Once applied, a change is not applied again by the next resolution.
    { const FieldChanges::Hold next(changes); }
    EXPECT_EQ(applied, (std::vector<int32_t>{1, 2, 3}));
}

TEST(FieldChangesApplying, AChangeAskedForWhileApplyingJoinsTheEndOfTheLine) {
    std::vector<int32_t> applied;
    FieldChanges* self = nullptr;
    FieldChanges changes([](const FieldChange&) {},
                         [&](const FieldChange& change) {
                             applied.push_back(change.Entry);
                             // The first change sets off another, as a last brick's removal builds the next
                             // level.
                             if (change.Entry == 1) {
                                 const FieldChanges::Hold during(*self);
                                 self->Request(Numbered(9));
                             }
                         });
    self = &changes;
    {
        const FieldChanges::Hold hold(changes);
        changes.Request(Numbered(1));
        changes.Request(Numbered(2));
    }
    EXPECT_EQ(applied, (std::vector<int32_t>{1, 2, 9}));
}
