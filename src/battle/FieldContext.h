#pragma once

#include "platform/Component.h"

class FieldChanges;
class GameObject;
struct Prefab;

/// The templates the field's objects are made from, set by the field builder before Awake
/// (observed, owned by the registry).
struct FieldTemplates {
    const Prefab* WallTemplate = nullptr;
    const Prefab* BrickTemplate = nullptr;
    const Prefab* BallTemplate = nullptr;
    const Prefab* BossTemplate = nullptr;
    const Prefab* SparkSystemTemplate = nullptr;
    const Prefab* LaserSystemTemplate = nullptr;
    const Prefab* ClickTemplate = nullptr;
    const Prefab* ExplodeTemplate = nullptr;
    const Prefab* ShardTemplate = nullptr;
    /// The flash over a tapped brick and the "+n" of its pay; a field without them shows neither.
    const Prefab* FlashTemplate = nullptr;
    const Prefab* CoinPopTemplate = nullptr;
};

/// What the field's parts need of their controller, handed to each of them instead of the
/// controller itself: the templates, the object the field hangs under and the queue of its
/// structural changes. All observed; the controller owns them and outlives its parts.
class FieldContext {
  public:
    FieldContext(const FieldTemplates& templates, const Component& root, FieldChanges& changes)
        : _templates(templates), _root(root), _changes(changes) {}

    const FieldTemplates& Templates() const { return _templates; }
    /// The controller's object: walls, bricks, balls, shards, lasers and the boss hang under it.
    GameObject* Root() const { return _root.gameObject(); }
    /// Where the effects go (sparks, explosions, rings, flashes): under the root's parent,
    /// beside the field.
    GameObject* EffectsParent() const;
    /// Every change to the brick list or the fight goes through here.
    FieldChanges& Changes() const { return _changes; }

  private:
    const FieldTemplates& _templates;
    const Component& _root;
    FieldChanges& _changes;
};
