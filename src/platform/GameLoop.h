#pragma once

#include <cstdint>
#include <vector>

class Component;
class GameObject;

/// The fixed 50 Hz tick and the frames. One tick: every active component's FixedUpdate in
/// creation order, the physics step, then the contact reports. One frame: input events,
/// Update(dt), tweens and finished asset loads. Objects destroyed meanwhile are deleted after
/// each tick and frame; a scene load asked for during either takes place at its end.
class GameLoop {
  public:
    /// Length of one physics tick in seconds.
    static constexpr float FIXED_DELTA = 0.02f;

    static void Tick();
    static void Frame(float dt);

    /// Physics ticks run since the process started.
    static int64_t TickCount() { return _tickCount; }
    /// Simulated seconds: ticks × 0.02, accumulated in float like the game's own timers.
    static float FixedTime() { return _fixedTime; }
    /// Seconds of frames run since the process started (the sum of every Frame's dt).
    static double FrameTime() { return _frameTime; }
    /// Length of the running frame in seconds (the last frame's outside one).
    static float DeltaTime() { return _deltaTime; }

    /// While a builder fills a new object tree its components wait; Awake and OnEnable run
    /// when the outermost build ends, so they see the fields the builder set.
    static void BeginBuild();
    static void EndBuild();

    /// Whether anything shows this process's frames and plays its sounds (true until told
    /// otherwise). Without, the work that only makes pictures or sounds and that nothing of the
    /// game reads is left out: particle bursts, hit sparks, blast and tap flashes, hit sounds. A
    /// headless run says so.
    static void Shown(bool shown) { _shown = shown; }
    static bool Shown() { return _shown; }

    /// Runs Start on every active component that has not started yet, in creation order.
    static void RunStarts();

    /// The clocks back to zero, as at process start. Only with no component left (after
    /// SceneManager::Clear) and outside a tick or frame.
    static void Reset();

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    static void Register(Component* component);
    static void Unregister(Component* component);
    static void Wake(Component* component);
    static void RefreshEnabled(Component* component);
    static void QueueDestroy(GameObject* object);
    static void FlushDestroyed();

    static std::vector<Component*> _components;
    static std::vector<Component*> _pendingAwake;
    /// Registered components that have not started, in creation order: the start pass looks at
    /// these alone, so started components cost it nothing.
    static std::vector<Component*> _unstarted;
    /// Registered components in creation order, less those known to have no per-tick (per-frame)
    /// work: the loops walk these.
    static std::vector<Component*> _tickers;
    static std::vector<Component*> _framers;
    static std::vector<GameObject*> _destroyQueue;
    static int32_t _buildDepth;
    /// A tick or a frame is running: neither may start inside the other (a component that
    /// drives the loop would run the scene twice over in one pass).
    static bool _running;
    static bool _registryHasHoles;
    /// Set when a component that has not started is enabled: the start pass has work.
    static bool _startsDue;
    static int64_t _tickCount;
    static float _fixedTime;
    static double _frameTime;
    static float _deltaTime;
    static bool _shown;
};

/// Opens a build for the lifetime of the guard (see GameLoop::BeginBuild).
class BuildScope {
  public:
    BuildScope() { GameLoop::BeginBuild(); }
    ~BuildScope() { GameLoop::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};
