#pragma once

/// Every piece of mutable state the game keeps outside its scene objects, restored in one place.
/// What was loaded once stays: tables and texts with their language, the sprite sheet, the
/// asset cache and its root, the object templates, the scene builders; so does the choice of
/// physics backend, a setting of the run. The bus's subscribers are scene objects, which leave
/// it when destroyed.
struct GameState {
    /// A new player's game: records, options and the notation they choose, run-time values,
    /// skills, the rules' level state, the remembered save, the field's shard count. The save
    /// store is left as it is (the options popup's restore wipes it first). Safe in a running
    /// scene: the restore calls it before the scene jump that rebuilds every object.
    static void NewGame();

    /// The process as it was at start with its content loaded: no scene object, the bus
    /// delivering, the engine's loop, pools, tweens, physics world, input, pointer, camera,
    /// clock, ads and sound tracks fresh, an empty in-memory save store with nothing saved or
    /// failing yet, and a new game.
    /// Not from inside a tick or frame.
    static void Reset();
};
