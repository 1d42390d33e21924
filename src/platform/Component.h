#pragma once

#include <cstdint>

#include "platform/Math.h"

class GameObject;
class Collider2D;

/// What a contact report tells a component: the other collider and where the bodies met.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< this side's collider (observed)
    Collider2D* otherCollider = nullptr;  ///< the collider that was touched (observed)
    GameObject* otherObject = nullptr;    ///< the object of the touched collider (observed)
    Vector2 point;                        ///< first contact point in world units
    bool hasPoint = false;                ///< sensors carry no contact points
    /// The touched object was despawned, destroyed or handed out again since the contact, as a
    /// brick broken by an earlier report of the step is: what was touched is no longer there.
    bool otherGone = false;
};

/// What the window's renderer makes of a component: drawn (sprites, world texts, lights, particle
/// bursts, UI images and texts) or read while drawing (animators, canvases, rects, groups). Fixed
/// by the class.
enum class Drawable : uint8_t {
    None,
    Sprite,
    WorldText,
    Light,
    Particles,
    Animator,
    Image,
    Text,
    Canvas,
    Rect,
    Group
};

/// A piece of behaviour attached to a GameObject, which owns it. The loop calls the hooks below;
/// every hook runs on the main thread.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object that owns this component (never null once attached).
    GameObject* gameObject() const { return _gameObject; }
    bool enabled() const { return _enabled; }
    /// Switches this component alone on or off (OnEnable / OnDisable follow).
    void enabled(bool value);
    /// True when this component is enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Once, when the component comes to life (after its template builder has filled its fields).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first tick or frame the component takes part in.
    virtual void Start() {}
    /// Each physics tick (0.02 s), in creation order. A class that does not override it is
    /// called once; that call tells the loop to pass the component by from then on.
    virtual void FixedUpdate() { _noFixedUpdate = true; }
    /// Each frame, with the frame's length in seconds; passed by after one call, as FixedUpdate.
    virtual void Update(float) { _noUpdate = true; }
    virtual void OnDisable() {}
    /// Once, when the object is destroyed (after OnDisable).
    virtual void OnDestroy() {}

    /// Contact reports; like FixedUpdate, a class that does not override one is called once and
    /// passed by from then on.
    virtual void OnCollisionEnter(const Collision2D&) { _noCollisionEnter = true; }
    virtual void OnCollisionStay(const Collision2D&) { _noCollisionStay = true; }
    virtual void OnTriggerEnter(const Collision2D&) { _noTriggerEnter = true; }

    /// The object pool hands the object out / takes it back.
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}

    /// Asked once, when the component is attached: its object lists it for the renderer.
    virtual Drawable DrawnAs() const { return Drawable::None; }

  private:
    friend class ContactReports;
    friend class GameObject;
    friend class GameLoop;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;
    /// Set by the base class's empty hooks: the class has no per-tick or per-frame work.
    bool _noFixedUpdate = false;
    bool _noUpdate = false;
    /// Set by the base class's empty contact hooks: reports of that kind skip the component.
    bool _noCollisionEnter = false;
    bool _noCollisionStay = false;
    bool _noTriggerEnter = false;
    size_t _registryIndex = 0;
};
