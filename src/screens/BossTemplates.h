#pragma once

/// Registers the templates of the boss, the laser and the tap effect: "Boss", "LaserSystem" and
/// "Click". Registering again replaces them. Call before the battle field is built, which
/// looks them up by name.
void RegisterBossTemplates();
