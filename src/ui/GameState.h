#pragma once

/// Every piece of mutable state the game keeps outside its scene objects, restored in one place.
/// What was loaded once stays: tables and texts with their language, the sprite sheet, the
/// asset cache and its root, the object templates, the scene builders. So do the save store's
/// contents (a restore wipes them itself first) and the bus's subscribers, which are scene
/// objects that leave it when destroyed.
struct GameState {
    /// A new player's game: records, options and the notation they choose, run-time values,
    /// skills, the rules' level state, the remembered save, the field's shard count. Safe in a
    /// running scene: the options popup's restore calls it before the scene jump that rebuilds
    /// every object.
    static void NewGame();

    /// The process as it was at start with its content loaded: no scene object, the engine's
    /// loop, pools, tweens, physics (on its default backend), input, pointer, camera, clock, ads
    /// and sound tracks fresh, an empty in-memory save store with nothing saved or failing yet,
    /// and a new game. Not from inside a tick or frame.
    static void Reset();
};
