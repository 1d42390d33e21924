#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "autoplay/PlayerHabits.h"

struct SimOptions {
    double seconds = 0.0;
    std::optional<int32_t> seed;
    std::string savePath;
    std::string assetsDir;
    std::string scriptPath;
    /// A simulated player plays the run (see AutoPlayer).
    bool autoplay = false;
    double tapsPerSecond = 1.0;
    /// Where the autoplayer's pacing report and its checkpoint go; empty for none.
    std::string reportDir;
    /// Go on from the checkpoint in reportDir instead of starting a new game.
    bool resume = false;
    /// How the simulated player plays; a scheduled one plays only in its sittings, and seconds
    /// are then calendar time.
    PlayerHabits habits;
};

/// `brickstorm sim`: boots, builds the battle, runs the simulated seconds as fast as the machine
/// allows, saving as the window does (and every 30 s of play when anything changed), saves once
/// more at the end and prints a JSON summary. Saves are stamped with the real time. With a report
/// folder the pacing report and a checkpoint (SimCheckpoint) are written every 10 minutes of play,
/// or every hundredth of the time played when longer, and at the end; a resumed run reopens the
/// game on the checkpoint and plays on to the given seconds. A scheduled player's run starts at
/// midnight and plays each sitting in [0, seconds): between two, the game is saved and closed,
/// the clock moves on to the next sitting, and the game starts again (offline earnings, every page
/// built anew); it keeps no checkpoint. SIGTERM, SIGINT and SIGHUP end the run where it stands,
/// saved and summed up as at its end. Returns the exit code: 1 when the run failed or progress was
/// lost (the last save failed; saves that failed and went through later lost nothing), else 128 +
/// the signal when one stopped it, else 0.
int RunSimCommand(const SimOptions& options, std::ostream& out, std::ostream& err);
