#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

class b2World;
class Collider2D;
class ContactReports;
class FieldSolver;
class Rigidbody2D;

/// Who moves the bodies: the field solver (swept circles against still shapes) or Box2D, the
/// reference. Components and rules behave alike on both.
enum class PhysicsBackend { Field, Box2D };

/// The closest collider a ray met.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< null when the ray met nothing (observed)
    Vector2 point;                   ///< where the ray met the collider, world units
    float distance = 0;              ///< from the ray's origin to point, world units
};

/// The one physics world of the game: zero gravity, stepped by the fixed tick. Contact reports
/// gathered during a step are handed to the components after it, when the world is unlocked.
class Physics2D {
  public:
    static constexpr int32_t VELOCITY_ITERATIONS = 8;
    static constexpr int32_t POSITION_ITERATIONS = 3;
    /// Layers are 0..31; a layer's category bit is 1 << layer.
    static constexpr int32_t LAYER_COUNT = 32;
    /// For each layer, the layers it meets as category bits. The engine gives layers no meaning:
    /// the game names its pairs when it builds a scene.
    using LayerMatrix = std::array<uint32_t, LAYER_COUNT>;

    /// The backend of a fresh process.
    static constexpr PhysicsBackend DEFAULT_BACKEND = PhysicsBackend::Field;

    /// The backend in use.
    static PhysicsBackend Backend() { return _backend; }
    /// Chooses the backend and starts a fresh world in it, as Reset does.
    static void Backend(PhysicsBackend backend);
    /// The Box2D world (owned here; made on first use and by Reset). Only the Box2D backend
    /// steps it.
    static b2World& World();
    /// The field solver (owned here; made on first use and by Reset). Only the field backend
    /// steps it.
    static FieldSolver& Field();
    /// Advances the world by dt seconds, applies the movement locks, writes the poses of moving
    /// bodies back into their objects, then delivers the reports: every enter, every stay, every
    /// trigger enter, each in the order the world produced it.
    static void Step(float dt);

    /// Writes up to capacity colliders whose shapes overlap the circle into results (triggers
    /// included, inactive colliders never) and returns how many it wrote.
    static int32_t OverlapCircle(Vector2 point, float radius, uint32_t layerMask, Collider2D** results,
                                 int32_t capacity);
    /// The closest collider on the layers of layerMask that a ray of that length meets.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask);

    /// The layers a layer meets, as category bits. A pair of colliders meets when each one's
    /// mask holds the other's layer bit. Existing colliders take the new mask at once.
    static void SetLayerCollisionMask(int32_t layer, uint32_t mask);
    /// Every layer's mask at once, as SetLayerCollisionMask would set them one by one.
    static void SetLayerMatrix(const LayerMatrix& masks);
    static uint32_t LayerCollisionMask(int32_t layer);
    /// The category bit of a layer (0 for a layer outside 0..31).
    static uint32_t LayerBit(int32_t layer);
    /// Whether colliders on the two layers meet.
    static bool LayersMeet(int32_t a, int32_t b);

    /// A fresh, empty world in which every layer meets every layer, until the game sets its
    /// matrix again. Live bodies and colliders are rebuilt in it, so no component keeps a pointer
    /// into the old one.
    static void Reset();

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);

    static PhysicsBackend _backend;
    static std::unique_ptr<b2World> _world;
    static std::unique_ptr<FieldSolver> _field;
    static std::unique_ptr<ContactReports> _reports;
    static LayerMatrix _layerMasks;
    /// Components that hold Box2D objects, in the order they made them.
    static std::vector<Rigidbody2D*> _rigidbodies;
    static std::vector<Collider2D*> _colliders;
};
