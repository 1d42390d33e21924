#pragma once

#include "platform/Physics2D.h"
#include "platform/TextMesh.h"

class GameObject;
class MonoWorld;

/// How an infected number ("#12#") is drawn: the plague sign before the number in plague green.
TextEmblem PlagueEmblem();

/// Registers the field's object templates: "Wall", "Brick", "Ball" (with its child "Probe"),
/// "SparkSystem", "Explode" and "Shard". Registering again replaces them.
void RegisterBattleTemplates();

/// The pairs of the field's layers that meet: balls and walls, probes and bricks (the boss is on
/// the brick layer), shards and both; nothing else.
Physics2D::LayerMatrix BattleLayerMatrix();

/// Gives the physics world the field's layer matrix, then makes the field object "World" under
/// parent, carrying MonoWorld with every template set. The boss, laser and tap templates
/// ("Boss", "LaserSystem", "Click") are looked up by name and must be registered first. Returns
/// the controller (observed; the object tree owns it).
MonoWorld* BuildBattleField(GameObject* parent);
