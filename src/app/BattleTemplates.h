#pragma once

class GameObject;
class MonoWorld;

/// Registers the field's object templates: "Wall", "Brick", "Ball" (with its child "Probe"),
/// "SparkSystem", "Explode" and "Shard". Registering again replaces them.
void RegisterBattleTemplates();

/// Makes the field object "World" under parent, carrying MonoWorld with every template set. The
/// boss, laser and tap templates ("Boss", "LaserSystem", "Click") are looked up by name and must
/// be registered first. Returns the controller (observed; the object tree owns it).
MonoWorld* BuildBattleField(GameObject* parent);
