#pragma once

/// Registers the object templates and the two scenes, "Cover" and "Battle".
void RegisterGameScenes();

/// Builds the battle scene's objects (the field and the screen) into the current scene.
void BuildBattleScene();
