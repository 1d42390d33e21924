#pragma once

/// Starting the game afresh: a new game inside the session in play, or a new session. What was
/// loaded once stays: tables and texts with their language, the sprite sheet, the asset cache
/// and its root, the object templates, the scene builders; so does the choice of physics
/// backend, a setting of the run.
struct GameState {
    /// A new player's game in the session in play: fresh records, options and the notation they
    /// choose, run-time values, skills, world state and shard count, and no remembered save. The
    /// services stay, the save store as it is (the options popup's restore wipes it first). Safe
    /// in a running scene: the restore calls it before the scene jump that rebuilds every object.
    static void NewGame();

    /// The process as it was at start with its content loaded: no scene object, the engine's
    /// loop, pools, tweens, physics world, input, pointer, camera and clock fresh, and a new game
    /// session (its bus, sound tracks, ads, an empty in-memory save store with nothing saved or
    /// failing yet, and a new game). Not from inside a tick or frame.
    static void Reset();
};
