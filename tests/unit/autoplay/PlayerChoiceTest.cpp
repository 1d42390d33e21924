#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltTables.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/PlayerChoice.h"
#include "core/FeatureMask.h"
#include "core/GameData.h"
#include "rules/World.h"
#include "ui/GameState.h"

namespace {

using Offer = PlayerChoice::Offer;

Offer MakeOffer(enum Offer::Kind kind, int64_t price, double gain, int32_t entry = 1001) {
    return Offer{kind, entry, price, gain};
}

TEST(PlayerChoiceTest, PicksTheOfferWithTheMostGainPerCoin) {
    const std::vector<Offer> offers{MakeOffer(Offer::Kind::Ball, 1000, 10.0),
                                    MakeOffer(Offer::Kind::Power, 500, 10.0)};
    const auto picked = PlayerChoice::PickOffer(offers, 5000, 1.0);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Kind, Offer::Kind::Power);
    // Order of the list does not matter.
    const auto reversed = PlayerChoice::PickOffer({offers[1], offers[0]}, 5000, 1.0);
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->Kind, Offer::Kind::Power);
}

TEST(PlayerChoiceTest, SavesUpForTheBestOfferWhenItIsCloseElseBuysTheBestAffordable) {
    const std::vector<Offer> offers{MakeOffer(Offer::Kind::Ball, 100, 1.0),
                                    MakeOffer(Offer::Kind::Prime, 1000, 100.0)};
    struct Case {
        int64_t coins;
        double income;
        bool buys;
        enum Offer::Kind kind;
    };
    const Case cases[] = {
        {1000, 0.0, true, Offer::Kind::Prime},   // the best is affordable
        {900, 10.0, false, Offer::Kind::Prime},  // 10 s away: wait for it
        {400, 10.0, false, Offer::Kind::Prime},  // exactly 60 s away: still worth waiting
        {300, 10.0, true, Offer::Kind::Ball},    // 70 s away: take what is affordable
        {300, 0.0, true, Offer::Kind::Ball},     // no income: it will never come
        {50, 0.0, false, Offer::Kind::Ball},     // nothing affordable
    };
    for (const Case& c : cases) {
        const auto picked = PlayerChoice::PickOffer(offers, c.coins, c.income);
        ASSERT_EQ(picked.has_value(), c.buys) << c.coins << " coins, " << c.income << " a second";
        if (picked) {
            EXPECT_EQ(picked->Kind, c.kind) << c.coins << " coins";
        }
    }
}

TEST(PlayerChoiceTest, NeverPicksAnOfferWithoutGainOrPrice) {
    const std::vector<Offer> offers{MakeOffer(Offer::Kind::Click, 20, 0.0),
                                    MakeOffer(Offer::Kind::Laser, 0, 5.0)};
    EXPECT_FALSE(PlayerChoice::PickOffer(offers, 1'000'000, 100.0));
    EXPECT_FALSE(PlayerChoice::PickOffer({}, 1'000'000, 100.0));
}

TEST(PlayerChoiceTest, RebornsOnlyForGemsAndThenOnceTheyComeSlowerOrTheLevelStalls) {
    struct Case {
        int32_t gained;
        int32_t earlier;
        int32_t last;
        double stalled;
        bool reborn;
    };
    const Case cases[] = {
        {0, 0, 0, 0.0, false},                                  // a reborn that pays nothing is never taken
        {0, 0, 0, 1e9, false},                                  // not even after a long stall
        {100, 50, 0, 0.0, false},                               // half the gems came in the last quarter
        {100, 75, 0, 0.0, false},                               // exactly a quarter: as fast as on average
        {100, 76, 0, 0.0, true},                                // less: a fresh run earns faster
        {10, 10, 0, 0.0, true},                                 // nothing new in the last quarter
        {9, 9, 0, 0.0, false},                                  // too few gems to tell the pace
        {10, 10, 200, 0.0, false},                              // far below what the last one paid
        {100, 76, 200, 0.0, true},                              // half of it is enough
        {100, 50, 0, 299.0, false}, {100, 50, 0, 300.0, true},  // the level stood still for five minutes
        {1, 0, 200, 300.0, true},                               // which ends a weak run too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerChoice::ShouldReborn(c.gained, c.earlier, c.last, c.stalled), c.reborn)
            << c.gained << " gained, " << c.earlier << " three quarters in, " << c.last
            << " last time, stalled " << c.stalled;
    }
}

TEST(PlayerChoiceTest, SummonsOnlyABossTheMeasuredDamageCanBeat) {
    // 5000 health, 1 life: needs 2 × 5000 within 180 s, about 55.6 damage a second.
    EXPECT_FALSE(PlayerChoice::CanBeatBoss(0.0, 5000, 1));
    EXPECT_FALSE(PlayerChoice::CanBeatBoss(55.0, 5000, 1));
    EXPECT_TRUE(PlayerChoice::CanBeatBoss(56.0, 5000, 1));
    // Every life counts.
    EXPECT_FALSE(PlayerChoice::CanBeatBoss(56.0, 5000, 2));
    EXPECT_TRUE(PlayerChoice::CanBeatBoss(112.0, 5000, 2));
    // A row without health or lives is no fight to start.
    EXPECT_FALSE(PlayerChoice::CanBeatBoss(1e9, 0, 1));
    EXPECT_FALSE(PlayerChoice::CanBeatBoss(1e9, 5000, 0));
}

class AutoPlayerOffersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ParseBuiltTables();
        GameState::Reset();
        GameData::TheProfile().UnlockFeature(FeatureMask::Ball1 | FeatureMask::Upgrade);
        GameData::TheProfile().Launchers.at(World::NORMAL_BALL_ENTRY).Count = 1;
    }
    void TearDown() override { GameState::Reset(); }

    static AutoPlayer::Settings Tapping(double taps) {
        AutoPlayer::Settings settings;
        settings.TapsPerSecond = taps;
        return settings;
    }
    static const Offer* Find(const std::vector<Offer>& offers, enum Offer::Kind kind) {
        for (const Offer& offer : offers) {
            if (offer.Kind == kind && (offer.Entry == World::NORMAL_BALL_ENTRY || offer.Entry == 0)) {
                return &offer;
            }
        }
        return nullptr;
    }
};

TEST_F(AutoPlayerOffersTest, PowerAboveTheBrickHealthEarnsNothingSoAFreshFieldBuysBalls) {
    // Level 1 bricks have 1 health: a power 2 ball hits them no harder than a power 1 ball.
    AutoPlayer player(Tapping(1.0));
    std::vector<Offer> offers = player.Offers();
    const Offer* power = Find(offers, Offer::Kind::Power);
    const Offer* ball = Find(offers, Offer::Kind::Ball);
    ASSERT_NE(power, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(power->Gain, 0.0);
    EXPECT_GT(ball->Gain, 0.0);
    EXPECT_EQ(ball->Price, World::BallCost(World::NORMAL_BALL_ENTRY, 1));

    GameData::TheProfile().Level = 50;
    offers = player.Offers();
    EXPECT_GT(Find(offers, Offer::Kind::Power)->Gain, 0.0);
}

TEST_F(AutoPlayerOffersTest, TapUpgradesAreWorthNothingToAnIdlePlayerAndLockedKindsAreNotOffered) {
    GameData::TheProfile().Level = 50;
    AutoPlayer idle(Tapping(0.0));
    AutoPlayer tapper(Tapping(2.0));
    EXPECT_EQ(Find(idle.Offers(), Offer::Kind::Click)->Gain, 0.0);
    EXPECT_GT(Find(tapper.Offers(), Offer::Kind::Click)->Gain, 0.0);
    for (const Offer& offer : tapper.Offers()) {
        EXPECT_FALSE(offer.Kind == Offer::Kind::Ball && offer.Entry != World::NORMAL_BALL_ENTRY)
            << "kind " << offer.Entry << " is still locked";
    }
    // At the ball limit no ball is offered.
    GameData::TheProfile().Launchers.at(World::NORMAL_BALL_ENTRY).Count = World::BallMaxCount();
    EXPECT_EQ(Find(tapper.Offers(), Offer::Kind::Ball), nullptr);
}

}  // namespace
