#pragma once

#include <cstdint>

/// The outcome of a player action: done, or why it was refused (the pages turn a refusal into
/// its floating tip).
enum class ActionResult : int32_t {
    Done,
    /// A boss fight is running.
    Fighting,
    /// No boss fight is running.
    NotFighting,
    /// Every boss has been beaten.
    AllBossesBeaten,
    /// Less gold than the price.
    NeedGold,
    /// A reborn now would pay no gem.
    NeedGem,
    /// No evolution is owned.
    NothingToReset,
    /// The battle screen that offers the action is not there.
    NoScreen,
};

/// The one place each of these player actions is performed, with the tests and prices the
/// pages make. Sounds go through the sound manager as the pages play them; the profile is
/// saved by the battlefield when the bus announces the result.
namespace PlayerActions {

/// Summons the next boss for its gold price. Refused in silence during a fight or after the
/// last boss; short of gold it plays the error sound.
ActionResult SummonBoss();
/// Abandons the running fight without reward. Refused when no fight runs (the page offers the
/// button only during one).
ActionResult LeaveBoss();

/// Whether a reborn would be allowed now; changes nothing and plays nothing.
ActionResult CanReborn();
/// Restarts from level 1 for the gems it pays. Performed from the confirmation, which plays no
/// sound of its own; a refusal plays the error sound.
ActionResult Reborn();

/// Whether a skill reset would be allowed now, with its gold price; changes nothing and plays
/// nothing.
ActionResult CanResetSkills();
/// Takes back every evolution for its gold price and refunds the medals. Performed from the
/// confirmation, which plays no sound of its own; a refusal plays the error sound.
ActionResult ResetSkills();

}  // namespace PlayerActions
