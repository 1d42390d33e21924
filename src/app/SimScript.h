#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "rules/PlayerActions.h"

/// A script of timed player actions for headless runs, one per line:
///   at SECONDS ACTION ARGS...
/// with the actions
///   tap X Y              a finger down and up at the world point (X, Y)
///   hold X Y DURATION    a finger held at the world point for DURATION seconds
///   summon               the next boss, for its gold price (the evolution page's Summon)
///   leave                abandon the running fight (its Leave)
///   reborn               restart from level 1, where a reborn pays gems
///   reset-skills         take back every evolution for its gold price (its Reset, confirmed)
///   click PATH           a finger down and up at the centre of the UI object at PATH, a path
///                        of object names from the top ("Canvas/Battle/Tabs/Tab1")
///   tap-screen X Y       a finger down and up at the screen point (X, Y) of the 1080 × 1920
///                        canvas, origin at the top-left corner, y down (window-size independent)
/// Blank lines, everything after a '#' and a leading byte-order mark are ignored. Actions run in file order
/// on the tick whose simulated time first reaches their SECONDS; taps, holds and clicks go through the input
/// service a window feeds, the others through the pages' own action handlers.
class SimScript {
  public:
    /// Largest script file read (hours of taps every tenth of a second), and longest line.
    static constexpr size_t MAX_SCRIPT_BYTES = 16 << 20;
    static constexpr size_t MAX_LINE_BYTES = 1024;

    enum class Kind { Tap, Hold, Summon, Leave, Reborn, ResetSkills, Click, TapScreen };

    struct Action {
        double At = 0.0;
        enum Kind Kind = Kind::Tap;
        /// World point of a tap or hold; canvas screen point of a tap-screen.
        Vector2 Point;
        /// Seconds a hold keeps the finger down.
        double Duration = 0.0;
        /// Object path of a click.
        std::string Path;
        /// Line of the script it came from, from 1.
        int32_t Line = 0;
    };

    /// Reads and checks a script file. Throws std::runtime_error("FILE:LINE: what is wrong")
    /// for the first malformed line, or "FILE: cannot be read".
    static SimScript Load(const std::string& path);
    /// The same for a script read from in; name stands for the file in messages.
    static SimScript Parse(std::istream& in, const std::string& name);

    /// Runs every action due by simulatedSeconds that has not run yet and lifts a finger whose
    /// tap or hold is over. Called once per tick, before the tick.
    void RunDue(double simulatedSeconds);

    const std::vector<Action>& Actions() const { return _actions; }
    /// Outcome of every action run so far, in the order they ran (taps, holds and clicks are
    /// Done; a click on an object that is absent or hidden presses nothing and is logged).
    const std::vector<ActionResult>& Results() const { return _results; }

  private:
    void Perform(const Action& action, double now);
    void Press(Vector2 world, double now, double duration);
    void Click(const Action& action, double now);
    void PressScreen(Vector2 screen, double now, double duration);

    std::vector<Action> _actions;
    std::vector<ActionResult> _results;
    size_t _next = 0;
    bool _fingerDown = false;
    double _pressedAt = 0.0;
    double _releaseAt = 0.0;
};
