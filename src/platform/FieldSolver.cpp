#include "platform/FieldSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Collider2D.h"
#include "platform/ContactReports.h"
#include "platform/Physics2D.h"

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
// A hit leaves the circle this far short of the shape, so float rounding never starts the next
// sweep inside it.
constexpr float SKIN = 1e-4f;
// Grids wider than this many cells a side get coarser cells instead.
constexpr int32_t MAX_CELLS_PER_SIDE = 128;
constexpr float FIELD_CELL = 0.64f;
// A brick's edges lie on cell edges; its upper edges are binned this far inside, so it sits in
// the cells it covers and not also in the next ones. Queries widen their lower edges by as much,
// so a box that meets a shape still shares a cell with it.
constexpr float BIN_EDGE = 1e-4f;
// How far a shape's bounds may stray past its cells' edges by float rounding, and more, for a ray
// that stops at the band where it first hit.
constexpr float RAY_BAND_MARGIN = 1e-3f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Into and out of a box's frame, whose x axis is the unit vector axis.
Vector2 ToLocal(Vector2 v, Vector2 axis) {
    return {v.x * axis.x + v.y * axis.y, -v.x * axis.y + v.y * axis.x};
}

Vector2 ToWorld(Vector2 v, Vector2 axis) {
    return {v.x * axis.x - v.y * axis.y, v.x * axis.y + v.y * axis.x};
}

Vector2 Rotate(Vector2 v, float radians) {
    return ToWorld(v, {std::cos(radians), std::sin(radians)});
}

/// Earliest t in [0, 1] at which q + e t is at distance r from centre k; false if never.
bool RayCircle(Vector2 q, Vector2 e, Vector2 k, float r, float& t) {
    Vector2 m = q - k;
    float a = Dot(e, e);
    float b = Dot(m, e);
    float c = Dot(m, m) - r * r;
    // A ray with no length, or one that does not approach the centre, cannot enter the circle.
    // This also keeps the division by a below from being one by zero.
    if (a <= 0.0f || b >= 0.0f) {
        return false;
    }
    // Solves a t² + 2b t + c = 0 and takes the smaller root, the point of entry. From (-3, 0)
    // along (4, 0) to a unit circle at the origin, a = 16, b = -12 and c = 8, so disc = 16 and t =
    // (12 - 4) / 16 = 0.5. A start inside the circle makes c negative and the root negative, so it
    // is no hit.
    float disc = b * b - a * c;
    if (disc < 0.0f) {
        return false;
    }
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f;
}

/// The point of the shape closest to p, and whether p lies inside the shape.
Vector2 ClosestPoint(const FieldShape& shape, Vector2 p, bool& inside) {
    if (shape.kind == FieldShape::Kind::Circle) {
        Vector2 d = p - shape.centre;
        float length = d.Magnitude();
        inside = length < shape.radius;
        // At the very centre no direction is nearest, and the division below would be by zero, so
        // the point on the +x side is taken.
        if (length <= 0.0f) {
            return shape.centre + Vector2(shape.radius, 0.0f);
        }
        return shape.centre + d * (shape.radius / length);
    }
    Vector2 q = ToLocal(p - shape.centre, shape.axis);
    // Clamping to the half extents gives the nearest point of the box for a point outside, and
    // leaves a point within the box as it is, which is how inside is found.
    Vector2 c{std::clamp(q.x, -shape.half.x, shape.half.x), std::clamp(q.y, -shape.half.y, shape.half.y)};
    inside = c == q;
    if (inside) {
        // Out through the nearest face.
        float px = shape.half.x - std::fabs(q.x);
        float py = shape.half.y - std::fabs(q.y);
        // With half extents (2, 1) and q = (1.5, 0), the faces are 0.5 and 1 away, so c moves to
        // (2, 0). Equal distances go to the y face.
        if (px < py) {
            c.x = q.x < 0.0f ? -shape.half.x : shape.half.x;
        } else {
            c.y = q.y < 0.0f ? -shape.half.y : shape.half.y;
        }
    }
    return shape.centre + ToWorld(c, shape.axis);
}

/// Unit normal of the shape's surface at the closest point c, facing p.
Vector2 NormalAt(Vector2 p, Vector2 c, bool inside) {
    Vector2 n = (p - c).Normalized();
    // From inside, p - c points into the shape, so it is flipped to keep the normal pointing
    // outwards.
    return inside ? n * -1.0f : n;
}

/// Sweep of a circle (centre p, radius r, moved by d over the sweep) against a still shape.
/// Returns the fraction of d at the first touch and the shape's normal there; a circle that
/// starts overlapping the shape touches at 0 when it moves into it and never when it moves out.
bool Sweep(const FieldShape& shape, Vector2 p, Vector2 d, float r, float& toi, Vector2& normal) {
    bool inside = false;
    Vector2 c = ClosestPoint(shape, p, inside);
    Vector2 gap = p - c;
    // Cheap rejection: a surface farther away than the radius plus the whole path cannot be
    // reached. Squares are compared, which spares a second root.
    const float reach = r + d.Magnitude();
    if (!inside && Dot(gap, gap) > reach * reach) {
        return false;
    }
    if (inside || Dot(gap, gap) < r * r) {
        normal = NormalAt(p, c, inside);
        // A centre exactly on the surface gives a zero gap and therefore no direction for a
        // normal, so no hit is reported.
        if (!inside && Dot(gap, gap) == 0.0f) {
            return false;
        }
        toi = 0.0f;
        // An overlapping circle that moves outwards is let go. Counting that as a hit would
        // reflect it back into the shape.
        return Dot(normal, d) < 0.0f;
    }
    if (shape.kind == FieldShape::Kind::Circle) {
        // Two circles touch when their centres are a radius sum apart, so the moving one shrinks
        // to a point and the still one grows: radii 0.5 and 0.25 make a ray against a circle of
        // 0.75.
        if (!RayCircle(p, d, shape.centre, shape.radius + r, toi)) {
            return false;
        }
        normal = (p + d * toi - shape.centre).Normalized();
        return true;
    }
    // In the box's frame the sweep becomes a ray from the circle's centre against the box grown by
    // r, whose outline is four shifted faces joined by quarter circles at the corners. The
    // earliest hit on any of them wins.
    Vector2 q = ToLocal(p - shape.centre, shape.axis);
    Vector2 e = ToLocal(d, shape.axis);
    Vector2 h = shape.half;
    float best = INF;
    Vector2 n;
    // Faces pushed out by r, each within its own extent.
    auto face = [&](float from, float speed, float plane, float across, float acrossSpeed, float acrossHalf,
                    Vector2 faceNormal) {
        if (speed == 0.0f) {
            return;
        }
        // With h = (2, 1), r = 0.5, q = (4, 0) and e = (-3, 0), the plane lies at 2.5, so t = (2.5
        // - 4) / -3 = 0.5. The other coordinate is then 0, within ±1, and the face is hit.
        float t = (plane - from) / speed;
        if (t < 0.0f || t > 1.0f || t >= best) {
            return;
        }
        float at = across + acrossSpeed * t;
        // Beyond the face's own extent the grown outline is round, so such a crossing is left to
        // the corner test.
        if (at >= -acrossHalf && at <= acrossHalf) {
            best = t;
            n = faceNormal;
        }
    };
    // A face can be hit only from its outer side and while moving towards it, so at most one face
    // per axis is tried.
    if (e.x < 0.0f && q.x > h.x) {
        face(q.x, e.x, h.x + r, q.y, e.y, h.y, {1.0f, 0.0f});
    } else if (e.x > 0.0f && q.x < -h.x) {
        face(q.x, e.x, -h.x - r, q.y, e.y, h.y, {-1.0f, 0.0f});
    }
    if (e.y < 0.0f && q.y > h.y) {
        face(q.y, e.y, h.y + r, q.x, e.x, h.x, {0.0f, 1.0f});
    } else if (e.y > 0.0f && q.y < -h.y) {
        face(q.y, e.y, -h.y - r, q.x, e.x, h.x, {0.0f, -1.0f});
    }
    // Rounded corners.
    for (int32_t i = 0; i < 4; ++i) {
        Vector2 k{(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y};
        float t = 0.0f;
        if (RayCircle(q, e, k, r, t) && t < best) {
            best = t;
            n = (q + e * t - k).Normalized();
        }
    }
    // A path that merely grazes the outline does not press into it and gives no bounce.
    if (best == INF || Dot(n, e) >= 0.0f) {
        return false;
    }
    toi = best;
    normal = ToWorld(n, shape.axis);
    return true;
}

void BoundsOf(const FieldShape& shape, Vector2& lo, Vector2& hi) {
    Vector2 extent;
    if (shape.kind == FieldShape::Kind::Circle) {
        extent = {shape.radius, shape.radius};
    } else {
        float ax = std::fabs(shape.axis.x);
        float ay = std::fabs(shape.axis.y);
        // Each half extent is projected on the world axes. A box of half extents (2, 1) turned by
        // 90 degrees has axis (0, 1), which gives an extent of (1, 2).
        extent = {ax * shape.half.x + ay * shape.half.y, ay * shape.half.x + ax * shape.half.y};
    }
    lo = shape.centre - extent;
    hi = shape.centre + extent;
}

/// Distance along the unit ray to where it enters the shape; false when it misses or starts inside.
bool RayShape(const FieldShape& shape, Vector2 origin, Vector2 unit, float length, float& distance) {
    if (shape.kind == FieldShape::Kind::Circle) {
        float t = 0.0f;
        if (!RayCircle(origin, unit * length, shape.centre, shape.radius, t)) {
            return false;
        }
        // RayCircle was given the full length as its direction, so t is a fraction and has to be
        // scaled. The box case below works with the unit vector and gets distances at once.
        distance = t * length;
        return true;
    }
    Vector2 q = ToLocal(origin - shape.centre, shape.axis);
    Vector2 e = ToLocal(unit, shape.axis);
    float enter = 0.0f;
    float leave = length;
    bool entered = false;
    const float starts[2] = {q.x, q.y};
    const float speeds[2] = {e.x, e.y};
    const float halves[2] = {shape.half.x, shape.half.y};
    // The ray is inside the box while it is between both pairs of faces: enter is the latest
    // entry, leave the earliest exit. From (-3, 0) along (1, 0) with half extents (1, 1), x gives
    // 2 and 4, and y has no speed but is within range, so the distance is 2.
    for (int32_t i = 0; i < 2; ++i) {
        if (speeds[i] == 0.0f) {
            if (std::fabs(starts[i]) > halves[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-halves[i] - starts[i]) / speeds[i];
        float t2 = (halves[i] - starts[i]) / speeds[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > enter) {
            enter = t1;
            entered = true;
        }
        leave = std::min(leave, t2);
        if (enter > leave) {
            return false;
        }
    }
    // No entry ahead of the start means the ray began inside or on the surface.
    if (!entered) {
        return false;
    }
    distance = enter;
    return true;
}

/// Whether the bounds [shapeLo, shapeHi] meet the box [lo, hi].
bool Overlaps(Vector2 shapeLo, Vector2 shapeHi, Vector2 lo, Vector2 hi) {
    return shapeLo.x <= hi.x && shapeHi.x >= lo.x && shapeLo.y <= hi.y && shapeHi.y >= lo.y;
}

/// Where a body stands when one of its sweeps begins.
/// Plain floats, left unset: a move fills only the starts it makes, and most make one.
struct SweepStart {
    float x;
    float y;
    float vx;
    float vy;
    float left;

    Vector2 Position() const { return {x, y}; }
    Vector2 Velocity() const { return {vx, vy}; }
};

bool SameBits(float a, float b) {
    // memcpy rather than std::bit_cast, which the browser toolchain's library lacks.
    uint32_t bitsA = 0;
    uint32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

bool SameBits(const SweepStart& a, const SweepStart& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.vx, b.vx) && SameBits(a.vy, b.vy) &&
           SameBits(a.left, b.left);
}

constexpr int32_t SLOTS_PER_BLOCK = 256;

/// A fresh slot from the blocks, a new block when none is free.
template <typename T>
T* TakeSlot(std::vector<std::unique_ptr<T[]>>& blocks, std::vector<T*>& free) {
    if (free.empty()) {
        blocks.push_back(std::make_unique<T[]>(SLOTS_PER_BLOCK));
        for (int32_t i = SLOTS_PER_BLOCK - 1; i >= 0; --i) {
            free.push_back(&blocks.back()[i]);
        }
    }
    T* slot = free.back();
    free.pop_back();
    return slot;
}

template <typename T>
void GiveSlot(T* slot, std::vector<T*>& free) {
    *slot = T{};
    free.push_back(slot);
}

bool Live(const FieldShape& shape) {
    return shape.enabled && (shape.body == nullptr || shape.body->enabled);
}

// Two touched shapes whose normals are this close to opposite pinch the circle between them.
constexpr float PINCH_COSINE = -0.999f;

}  // namespace

FieldSolver::FieldSolver() {
    ReadMeetMasks();
}

FieldSolver::~FieldSolver() = default;

uint32_t FieldSolver::MeetMask(int32_t layer) const {
    // The range Physics2D::LayerBit gives a bit for, asked here without a call per sweep.
    return layer >= 0 && layer < Physics2D::LAYER_COUNT ? _meets[layer] : 0;
}

void FieldSolver::ReadMeetMasks() {
    static_assert(std::tuple_size_v<decltype(_meets)> == Physics2D::LAYER_COUNT);
    for (int32_t a = 0; a < Physics2D::LAYER_COUNT; ++a) {
        _meets[a] = 0;
        for (int32_t b = 0; b < Physics2D::LAYER_COUNT; ++b) {
            if (Physics2D::LayersMeet(a, b)) {
                _meets[a] |= Physics2D::LayerBit(b);
            }
        }
    }
}

FieldBody* FieldSolver::CreateBody(Rigidbody2D* owner) {
    FieldBody* body = TakeSlot(_bodyBlocks, _freeBodies);
    body->owner = owner;
    _bodies.push_back(body);
    return body;
}

void FieldSolver::DestroyBody(FieldBody* body) {
    for (FieldShape* shape : body->shapes) {
        shape->body = nullptr;
    }
    std::erase(_bodies, body);
    GiveSlot(body, _freeBodies);
}

FieldShape* FieldSolver::CreateShape(Collider2D* collider, FieldBody* body) {
    FieldShape* shape = TakeSlot(_shapeBlocks, _freeShapes);
    shape->collider = collider;
    shape->body = body;
    shape->id = _nextId++;
    shape->layer = collider->gameObject()->Layer();
    if (body != nullptr) {
        body->shapes.push_back(shape);
        body->shapesChanged = true;
    }
    if (body == nullptr || body->kind == FieldBody::Kind::Static) {
        _still.push_back(shape);
        _gridDirty = true;
        _stillChanged = true;
    } else {
        _moving.push_back(shape);
        _movingLayers |= Physics2D::LayerBit(shape->layer);
        body->placed = true;
    }
    return shape;
}

void FieldSolver::DestroyShape(FieldShape* shape) {
    if (shape->body != nullptr) {
        FieldBody& body = *shape->body;
        std::erase(body.shapes, shape);
        body.shapesChanged = true;
        auto end = std::remove_if(body.contacts.begin(), body.contacts.begin() + body.contactCount,
                                  [shape](const FieldContact& contact) { return contact.moving == shape; });
        body.contactCount = static_cast<int32_t>(end - body.contacts.begin());
    }
    // Moving shapes are not in the grid: a spent shard leaves it as it is.
    if (std::erase(_still, shape) != 0) {
        _gridDirty = true;
    }
    std::erase(_moving, shape);
    GiveSlot(shape, _freeShapes);
}

void FieldSolver::ShapeMoved(FieldShape* shape) {
    if (shape->body != nullptr) {
        shape->body->shapesChanged = true;
        PlaceShapes(*shape->body);
    } else {
        shape->centre = shape->local;
        shape->axis = {std::cos(shape->localAngle), std::sin(shape->localAngle)};
    }
    if (shape->body == nullptr || shape->body->kind == FieldBody::Kind::Static) {
        // A broken brick only switches off: the grid can let it go without a rebuild.
        const bool live = Live(*shape);
        if (live) {
            _stillChanged = true;
        } else {
            ++shape->generation;
        }
        if (live || !LeaveGrid(*shape)) {
            _gridDirty = true;
        }
    }
}

void FieldSolver::BodyMoved(FieldBody* body) {
    PlaceShapes(*body);
    if (body->kind == FieldBody::Kind::Static) {
        _gridDirty = true;
        _stillChanged = true;
        if (!body->enabled) {
            for (FieldShape* shape : body->shapes) {
                ++shape->generation;
            }
        }
        return;
    }
    body->placed = true;
    // A body switched off ends its touches, as a despawned ball's do.
    if (!body->enabled) {
        body->contactCount = 0;
    }
}

void FieldSolver::LayersChanged() {
    ReadMeetMasks();
    // The cells hold the still shapes' layers.
    _gridDirty = true;
    _stillChanged = true;
    _movingLayers = 0;
    for (FieldShape* shape : _still) {
        shape->layer = shape->collider->gameObject()->Layer();
    }
    for (FieldShape* shape : _moving) {
        shape->layer = shape->collider->gameObject()->Layer();
        _movingLayers |= Physics2D::LayerBit(shape->layer);
    }
    for (FieldBody* body : _bodies) {
        body->shapesChanged = true;
    }
}

void FieldSolver::ReadShapes(FieldBody& body) const {
    body.reach = 0.0f;
    // Only still shapes that one of the body's circles meets can matter to it.
    body.meets = 0;
    for (const FieldShape* shape : body.shapes) {
        if (shape->enabled) {
            body.reach = std::max(body.reach, shape->local.Magnitude() + shape->radius);
            if (shape->kind == FieldShape::Kind::Circle) {
                body.meets |= MeetMask(shape->layer);
            }
        }
    }
    body.shapesChanged = false;
}

void FieldSolver::PlaceShapes(FieldBody& body) {
    // Balls never turn: spare them the trigonometry.
    float c = body.angle == 0.0f ? 1.0f : std::cos(body.angle);
    float s = body.angle == 0.0f ? 0.0f : std::sin(body.angle);
    for (FieldShape* shape : body.shapes) {
        shape->centre = body.position + ToWorld(shape->local, {c, s});
        if (shape->kind == FieldShape::Kind::Box) {
            // Turning the body's axis by the shape's own angle adds the two: 30 degrees and 15
            // degrees give an axis at 45 degrees. Circles look the same at any angle and skip
            // this.
            shape->axis = Rotate({c, s}, shape->localAngle);
        }
    }
}

void FieldSolver::CellsOf(const FieldShape& shape, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const {
    Vector2 a = shape.lo;
    Vector2 b = shape.hi;
    c0 = std::clamp(static_cast<int32_t>((a.x - _origin.x) * _perCell), 0, _cols - 1);
    r0 = std::clamp(static_cast<int32_t>((a.y - _origin.y) * _perCell), 0, _rows - 1);
    c1 = std::clamp(static_cast<int32_t>((b.x - BIN_EDGE - _origin.x) * _perCell), 0, _cols - 1);
    r1 = std::clamp(static_cast<int32_t>((b.y - BIN_EDGE - _origin.y) * _perCell), 0, _rows - 1);
}

bool FieldSolver::LeaveGrid(const FieldShape& shape) {
    // Only a shape that is not the outermost on any side leaves the grid's extent, and so its
    // cells and every other entry, as a rebuild would make them.
    if (_gridDirty || _cols == 0 ||
        !(shape.lo.x > _origin.x && shape.lo.y > _origin.y && shape.hi.x < _upper.x &&
          shape.hi.y < _upper.y)) {
        return false;
    }
    int32_t c0 = 0;
    int32_t r0 = 0;
    int32_t c1 = 0;
    int32_t r1 = 0;
    CellsOf(shape, c0, r0, c1, r1);
    const int32_t stride = _cols + 1;
    for (int32_t row = r0; row <= r1; ++row) {
        for (int32_t col = c0; col <= c1; ++col) {
            int32_t cell = row * _cols + col;
            for (int32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
                CellEntry& entry = _cellItems[i];
                if (entry.shape != &shape) {
                    continue;
                }
                // The counts let the entry go with it: a field whose bricks broke is open again,
                // and the bodies flying through it need no walk over what is left of them.
                for (ShapeCount& count : _shapeCounts) {
                    if ((entry.layerBit & count.layers) == 0) {
                        continue;
                    }
                    int32_t* line = &count.upTo[static_cast<size_t>(row * stride)];
                    for (int32_t right = col + 1; right <= _cols; ++right) {
                        --line[right];
                    }
                }
                // No layer mask holds a zero bit: every gather passes the entry by.
                entry.layerBit = 0;
            }
        }
    }
    _gathered->valid = false;
    _previousGathered->valid = false;
    return true;
}

void FieldSolver::RebuildGrid() {
    _gridDirty = false;
    _shapeCounts.clear();
    _gathered->valid = false;
    _previousGathered->valid = false;
    _cellItems.clear();
    _cellStart.clear();
    Vector2 lo{INF, INF};
    Vector2 hi{-INF, -INF};
    int32_t live = 0;
    for (FieldShape* shape : _still) {
        if (!shape->enabled || (shape->body != nullptr && !shape->body->enabled)) {
            continue;
        }
        BoundsOf(*shape, shape->lo, shape->hi);
        lo = {std::min(lo.x, shape->lo.x), std::min(lo.y, shape->lo.y)};
        hi = {std::max(hi.x, shape->hi.x), std::max(hi.y, shape->hi.y)};
        ++live;
    }
    if (live == 0) {
        _cols = 0;
        _rows = 0;
        return;
    }
    _cell = std::max({FIELD_CELL, (hi.x - lo.x) / MAX_CELLS_PER_SIDE, (hi.y - lo.y) / MAX_CELLS_PER_SIDE});
    _perCell = 1.0f / _cell;
    _origin = lo;
    _cols = std::max(1, static_cast<int32_t>(std::ceil((hi.x - lo.x) / _cell)));
    _rows = std::max(1, static_cast<int32_t>(std::ceil((hi.y - lo.y) / _cell)));
    _cellStart.assign(static_cast<size_t>(_cols * _rows + 1), 0);
    _upper = hi;
    _gridEnd = {_origin.x + _cell * _cols, _origin.y + _cell * _rows};
    // Two passes over the shapes: count per cell, then fill.
    for (int32_t pass = 0; pass < 2; ++pass) {
        std::vector<int32_t> fill;
        if (pass == 1) {
            for (size_t i = 1; i < _cellStart.size(); ++i) {
                _cellStart[i] += _cellStart[i - 1];
            }
            _cellItems.resize(static_cast<size_t>(_cellStart.back()));
            fill.assign(_cellStart.begin(), _cellStart.end() - 1);
        }
        for (FieldShape* shape : _still) {
            if (!shape->enabled || (shape->body != nullptr && !shape->body->enabled)) {
                continue;
            }
            int32_t c0 = 0;
            int32_t r0 = 0;
            int32_t c1 = 0;
            int32_t r1 = 0;
            CellsOf(*shape, c0, r0, c1, r1);
            for (int32_t row = r0; row <= r1; ++row) {
                for (int32_t col = c0; col <= c1; ++col) {
                    int32_t cell = row * _cols + col;
                    if (pass == 0) {
                        ++_cellStart[cell + 1];
                    } else {
                        _cellItems[fill[cell]++] = {shape->lo,
                                                    shape->hi,
                                                    Physics2D::LayerBit(shape->layer),
                                                    static_cast<int16_t>(c0),
                                                    static_cast<int16_t>(r0),
                                                    static_cast<int16_t>(col),
                                                    static_cast<int16_t>(c1),
                                                    static_cast<int16_t>(r1),
                                                    shape->trigger,
                                                    shape};
                    }
                }
            }
        }
    }
}

bool FieldSolver::Gathering::Holds(int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint32_t layerMask) const {
    return valid && layers == layerMask && cells[0] == c0 && cells[1] == r0 && cells[2] == c1 &&
           cells[3] == r1;
}

bool FieldSolver::CellRange(Vector2 lo, Vector2 hi, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) {
    if (_gridDirty) {
        RebuildGrid();
    }
    if (_cols == 0 || hi.x < _origin.x || hi.y < _origin.y || lo.x > _gridEnd.x || lo.y > _gridEnd.y) {
        return false;
    }
    c0 = std::clamp(static_cast<int32_t>((lo.x - BIN_EDGE - _origin.x) * _perCell), 0, _cols - 1);
    r0 = std::clamp(static_cast<int32_t>((lo.y - BIN_EDGE - _origin.y) * _perCell), 0, _rows - 1);
    c1 = std::clamp(static_cast<int32_t>((hi.x - _origin.x) * _perCell), 0, _cols - 1);
    r1 = std::clamp(static_cast<int32_t>((hi.y - _origin.y) * _perCell), 0, _rows - 1);
    return true;
}

void FieldSolver::Gather(Vector2 lo, Vector2 hi, uint32_t layers) {
    GatherCells(Cells::Of(*this, lo, hi), layers);
}

FieldSolver::Cells FieldSolver::Cells::Of(FieldSolver& solver, Vector2 lo, Vector2 hi) {
    Cells cells;
    cells.inGrid = solver.CellRange(lo, hi, cells.c0, cells.r0, cells.c1, cells.r1);
    return cells;
}

bool FieldSolver::Open(const Cells& cells, uint32_t layers) {
    return !cells.inGrid || NothingIn(cells.c0, cells.r0, cells.c1, cells.r1, layers);
}

void FieldSolver::GatherCells(const Cells& cells, uint32_t layers) {
    if (!cells.inGrid) {
        _gathered->entries.clear();
        _gathered->trigger = false;
        _gathered->valid = false;
        return;
    }
    const int32_t c0 = cells.c0;
    const int32_t r0 = cells.r0;
    const int32_t c1 = cells.c1;
    const int32_t r1 = cells.r1;
    if (_gathered->Holds(c0, r0, c1, r1, layers)) {
        return;
    }
    if (_previousGathered->Holds(c0, r0, c1, r1, layers)) {
        std::swap(_gathered, _previousGathered);
        return;
    }
    if (_gathered->valid) {
        std::swap(_gathered, _previousGathered);
    }
    _gathered->entries.clear();
    _gathered->trigger = false;
    _gathered->valid = true;
    _gathered->layers = layers;
    _gathered->cells[0] = c0;
    _gathered->cells[1] = r0;
    _gathered->cells[2] = c1;
    _gathered->cells[3] = r1;
    // Most of a field is open: a body in flight there gathers nothing, and needs no walk to know it.
    if (NothingIn(c0, r0, c1, r1, layers)) {
        return;
    }
    for (int32_t row = r0; row <= r1; ++row) {
        // The cells of a row lie one after another, in column order.
        const int32_t end = _cellStart[row * _cols + c1 + 1];
        for (int32_t i = _cellStart[row * _cols + c0]; i < end; ++i) {
            const CellEntry& entry = _cellItems[i];
            // Row by row, the first covered cell of a shape is where its column and row ranges
            // and the query's begin.
            if ((entry.layerBit & layers) != 0 && std::max<int32_t>(entry.col, c0) == entry.cellCol &&
                std::max<int32_t>(entry.row, r0) == row) {
                _gathered->entries.push_back(entry);
                _gathered->trigger = _gathered->trigger || entry.trigger;
            }
        }
    }
}

bool FieldSolver::NothingIn(int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint32_t layers) {
    const int32_t stride = _cols + 1;
    auto table = std::find_if(_shapeCounts.begin(), _shapeCounts.end(),
                              [layers](const ShapeCount& count) { return count.layers == layers; });
    if (table == _shapeCounts.end()) {
        ShapeCount count{layers, std::vector<int32_t>(static_cast<size_t>(stride * _rows), 0)};
        for (int32_t row = 0; row < _rows; ++row) {
            int32_t* line = &count.upTo[static_cast<size_t>(row * stride)];
            for (int32_t col = 0; col < _cols; ++col) {
                const int32_t cell = row * _cols + col;
                int32_t here = 0;
                for (int32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
                    here += (_cellItems[i].layerBit & layers) != 0 ? 1 : 0;
                }
                line[col + 1] = line[col] + here;
            }
        }
        _shapeCounts.push_back(std::move(count));
        table = _shapeCounts.end() - 1;
    }
    const int32_t* upTo = table->upTo.data();
    for (int32_t row = r0; row <= r1; ++row) {
        if (upTo[row * stride + c1 + 1] != upTo[row * stride + c0]) {
            return false;
        }
    }
    return true;
}

void FieldSolver::Step(float dt, ContactReports& reports) {
    for (FieldBody* each : _bodies) {
        FieldBody& body = *each;
        if (!body.enabled || body.kind == FieldBody::Kind::Static) {
            continue;
        }
        if (body.kind == FieldBody::Kind::Dynamic && body.mass > 0.0f) {
            body.velocity = body.velocity + body.force * (dt / body.mass);
        }
        body.force = {};
        if (body.lockX) {
            body.velocity.x = 0.0f;
        }
        if (body.lockY) {
            body.velocity.y = 0.0f;
        }
        if (body.kind == FieldBody::Kind::Kinematic) {
            body.position = body.position + body.velocity * dt;
            PlaceShapes(body);
            continue;
        }
        Move(body, dt, reports);
    }
    _stillChanged = false;
}

void FieldSolver::Move(FieldBody& body, float dt, ContactReports& reports) {
    if (body.shapesChanged) {
        ReadShapes(body);
    }
    const float reach = body.reach;
    const uint32_t meets = body.meets;
    for (int32_t i = 0; i < body.contactCount; ++i) {
        body.contacts[i].reported = false;
    }
    // Where it stands may touch something new: it was put there, or the scene changed around it.
    const bool lookAround = body.placed || _stillChanged;
    body.placed = false;
    float left = dt;
    // Whether _gathered still holds what lies around the body's end point.
    bool gatheredAround = false;
    // Whether the whole step lay in cells holding nothing the body meets: it flew, touching nothing.
    bool open = false;
    SweepStart starts[MAX_HITS];
    // A body caught between shapes for more hits than that waits where it is for the next step.
    for (int32_t hits = 0; hits < MAX_HITS && left > 0.0f; ++hits) {
        starts[hits] = {body.position.x, body.position.y, body.velocity.x, body.velocity.y, left};
        // A sweep that starts exactly where an earlier one did goes as that one went, every hit
        // again and no touch new: take the start the remaining hits end on, and stop there.
        const int32_t repeated = static_cast<int32_t>(
            std::find_if(starts, starts + hits,
                         [&](const SweepStart& start) { return SameBits(start, starts[hits]); }) -
            starts);
        if (repeated < hits) {
            const SweepStart& last = starts[repeated + (MAX_HITS - repeated) % (hits - repeated)];
            body.position = last.Position();
            body.velocity = last.Velocity();
            PlaceShapes(body);
            break;
        }
        // One touch alone pinches nothing, and it still holds: it is the shape just hit, or, between
        // steps, the touch the last one left where nothing has moved since.
        const bool part = body.contactCount > (hits == 0 && lookAround ? 0 : 1);
        const Pinch pinch = part ? Part(body) : Pinch();
        Vector2 d = body.velocity * left;
        if (pinch.sides[0] != nullptr) {
            // Pinched, it slides between the two shapes, bouncing off each as it goes.
            d = d - pinch.normal * Dot(d, pinch.normal);
        }
        Vector2 from = body.position;
        Vector2 to = from + d;
        float pad = reach + CONTACT_MARGIN;
        const Vector2 lo{std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad};
        const Vector2 hi{std::max(from.x, to.x) + pad, std::max(from.y, to.y) + pad};
        const Cells cells = Cells::Of(*this, lo, hi);
        // Most bodies fly in the open most of the time, touching nothing before or after: no
        // gather, no sweep and no look around.
        if (hits == 0 && body.contactCount == 0 && Open(cells, meets)) {
            body.position = to;
            PlaceShapes(body);
            open = true;
            break;
        }
        GatherCells(cells, meets);
        if (hits == 0 && lookAround) {
            TouchAround(body, true, reports);
        }
        // The earliest hit, and those that come with it.
        struct Hit {
            float toi;
            Vector2 normal;
            FieldShape* moving;
            FieldShape* still;
        };
        constexpr int32_t MAX_TIES = 4;
        Hit ties[MAX_TIES];
        int32_t tieCount = 0;
        float best = INF;
        // How far apart in time hits may be to come together, found at the first hit.
        float tie = -1.0f;
        if (d.x != 0.0f || d.y != 0.0f) {
            for (FieldShape* moving : body.shapes) {
                if (!moving->enabled || moving->trigger || moving->kind != FieldShape::Kind::Circle) {
                    continue;
                }
                const Vector2 end = moving->centre + d;
                const Vector2 pathLo{std::min(moving->centre.x, end.x) - moving->radius,
                                     std::min(moving->centre.y, end.y) - moving->radius};
                const Vector2 pathHi{std::max(moving->centre.x, end.x) + moving->radius,
                                     std::max(moving->centre.y, end.y) + moving->radius};
                const uint32_t movingMeets = MeetMask(moving->layer);
                for (const CellEntry& still : _gathered->entries) {
                    if (still.trigger || (still.layerBit & movingMeets) == 0 ||
                        !Overlaps(still.lo, still.hi, pathLo, pathHi)) {
                        continue;
                    }
                    float toi = 0.0f;
                    Vector2 n;
                    if (!Sweep(*still.shape, moving->centre, d, moving->radius, toi, n) || toi > best + tie ||
                        (toi == 0.0f && (still.shape == pinch.sides[0] || still.shape == pinch.sides[1]))) {
                        continue;
                    }
                    if (tie < 0.0f) {
                        tie = TIE_DISTANCE / d.Magnitude();
                    }
                    if (toi < best - tie) {
                        tieCount = 0;
                    }
                    best = std::min(best, toi);
                    if (tieCount < MAX_TIES) {
                        ties[tieCount++] = {toi, n, moving, still.shape};
                    }
                }
            }
        }
        float travel = best == INF ? 1.0f : best;
        // Triggers touch whatever the travelled part of the path passes.
        for (FieldShape* moving : body.shapes) {
            if (!moving->enabled || moving->kind != FieldShape::Kind::Circle ||
                (!moving->trigger && !_gathered->trigger)) {
                continue;
            }
            const uint32_t movingMeets = MeetMask(moving->layer);
            for (const CellEntry& still : _gathered->entries) {
                if ((!moving->trigger && !still.trigger) || (still.layerBit & movingMeets) == 0) {
                    continue;
                }
                bool inside = false;
                Vector2 c = ClosestPoint(*still.shape, moving->centre, inside);
                float toi = 0.0f;
                Vector2 n;
                bool touched =
                    inside || (moving->centre - c).SqrMagnitude() <= moving->radius * moving->radius ||
                    (Sweep(*still.shape, moving->centre, d, moving->radius, toi, n) && toi <= travel);
                if (touched) {
                    Touch(body, *moving, *still.shape, {}, reports);
                }
            }
        }
        if (tieCount == 0) {
            body.position = to;
            PlaceShapes(body);
            gatheredAround = true;
            break;
        }
        const float length = d.Magnitude();
        float back = length > 0.0f ? std::min(best, SKIN / length) : 0.0f;
        body.position = from + d * (best - back);
        PlaceShapes(body);
        for (int32_t i = 0; i < tieCount; ++i) {
            const Hit& hit = ties[i];
            if (hit.toi > best + tie) {
                continue;
            }
            Touch(body, *hit.moving, *hit.still, hit.moving->centre - hit.normal * hit.moving->radius,
                  reports);
            // Two faces met at once (a corner) turn it back off both.
            const float into = Dot(body.velocity, hit.normal);
            if (into < 0.0f) {
                body.velocity = body.velocity - hit.normal * (2.0f * into);
            }
        }
        left *= 1.0f - best;
    }
    if (body.lockX || body.lockY) {
        // Locked axes hold whatever the sweep would have done to them.
        if (body.lockX) {
            body.velocity.x = 0.0f;
        }
        if (body.lockY) {
            body.velocity.y = 0.0f;
        }
    }
    if (open) {
        return;
    }
    // Resting contacts: what the body touches where the step leaves it.
    if (!gatheredAround) {
        Vector2 at = body.position;
        float pad = reach + CONTACT_MARGIN;
        Gather({at.x - pad, at.y - pad}, {at.x + pad, at.y + pad}, meets);
    }
    if (body.contactCount > 0 || !_gathered->entries.empty()) {
        TouchAround(body, false, reports);
    }
}

FieldSolver::Pinch FieldSolver::Part(FieldBody& body) {
    Vector2 normals[FieldBody::MAX_CONTACTS];
    const FieldShape* shapes[FieldBody::MAX_CONTACTS];
    int32_t solid = 0;
    Pinch pinch;
    int32_t kept = 0;
    for (int32_t i = 0; i < body.contactCount; ++i) {
        const FieldContact& contact = body.contacts[i];
        const FieldShape& moving = *contact.moving;
        const FieldShape& still = *contact.still;
        if (still.id != contact.stillId || still.generation != contact.stillGeneration || !Live(still) ||
            !moving.enabled) {
            continue;
        }
        bool inside = false;
        Vector2 c = ClosestPoint(still, moving.centre, inside);
        const bool trigger = moving.trigger || still.trigger;
        const float reachOut = moving.radius + (trigger ? 0.0f : CONTACT_MARGIN);
        if (!inside && (moving.centre - c).SqrMagnitude() > reachOut * reachOut) {
            continue;
        }
        body.contacts[kept++] = contact;
        if (trigger || (moving.centre - c).SqrMagnitude() == 0.0f) {
            continue;
        }
        const Vector2 n = NormalAt(moving.centre, c, inside);
        for (int32_t j = 0; j < solid; ++j) {
            if (Dot(normals[j], n) < PINCH_COSINE) {
                pinch = {n, {shapes[j], &still}};
            }
        }
        normals[solid] = n;
        shapes[solid++] = &still;
    }
    body.contactCount = kept;
    return pinch;
}

void FieldSolver::TouchAround(FieldBody& body, bool newOnly, ContactReports& reports) {
    for (int32_t i = 0; i < body.contactCount; ++i) {
        body.contacts[i].seen = false;
    }
    for (FieldShape* moving : body.shapes) {
        if (!moving->enabled || moving->kind != FieldShape::Kind::Circle) {
            continue;
        }
        const float around = moving->radius + CONTACT_MARGIN;
        const Vector2 lo{moving->centre.x - around, moving->centre.y - around};
        const Vector2 hi{moving->centre.x + around, moving->centre.y + around};
        const uint32_t movingMeets = MeetMask(moving->layer);
        for (const CellEntry& still : _gathered->entries) {
            if ((still.layerBit & movingMeets) == 0 || !Overlaps(still.lo, still.hi, lo, hi)) {
                continue;
            }
            bool inside = false;
            Vector2 c = ClosestPoint(*still.shape, moving->centre, inside);
            float reachOut = moving->radius + (moving->trigger || still.trigger ? 0.0f : CONTACT_MARGIN);
            if (!inside && (moving->centre - c).SqrMagnitude() > reachOut * reachOut) {
                continue;
            }
            if (FieldContact* contact = FindContact(body, *moving, *still.shape); contact != nullptr) {
                contact->seen = true;
                if (!newOnly) {
                    Touch(body, *moving, *still.shape, c, reports);
                }
                continue;
            }
            // A circle closing in on a solid shape touches it when its sweep hits it, where it
            // bounces.
            const float closing = Dot(body.velocity, moving->centre - c);
            if (!moving->trigger && !still.trigger && (inside ? -closing : closing) < 0.0f) {
                continue;
            }
            Touch(body, *moving, *still.shape, c, reports);
        }
    }
    if (newOnly || body.contactCount == 0) {
        return;
    }
    // The touches it no longer makes end here.
    auto end = std::remove_if(body.contacts.begin(), body.contacts.begin() + body.contactCount,
                              [](const FieldContact& contact) { return !contact.seen; });
    body.contactCount = static_cast<int32_t>(end - body.contacts.begin());
}

FieldContact* FieldSolver::FindContact(FieldBody& body, const FieldShape& moving, const FieldShape& still) {
    for (int32_t i = 0; i < body.contactCount; ++i) {
        FieldContact& contact = body.contacts[i];
        if (contact.moving == &moving && contact.still == &still && contact.stillId == still.id &&
            contact.stillGeneration == still.generation) {
            return &contact;
        }
    }
    return nullptr;
}

void FieldSolver::Touch(FieldBody& body, FieldShape& moving, FieldShape& still, Vector2 point,
                        ContactReports& reports) {
    const bool trigger = moving.trigger || still.trigger;
    // The still side hears first, as Box2D orders a box and a circle.
    if (FieldContact* contact = FindContact(body, moving, still); contact != nullptr) {
        if (!contact->reported && !trigger) {
            reports.Stay(still.collider, moving.collider, point);
        }
        contact->reported = true;
        return;
    }
    if (body.contactCount < FieldBody::MAX_CONTACTS) {
        body.contacts[body.contactCount++] = {&moving, &still, still.id, still.generation, true, true};
    }
    if (trigger) {
        reports.Trigger(still.collider, moving.collider);
    } else {
        reports.Enter(still.collider, moving.collider, point);
    }
}

int32_t FieldSolver::OverlapCircle(Vector2 point, float radius, uint32_t layerMask, Collider2D** results,
                                   int32_t capacity) {
    std::vector<FieldShape*>& found = _overlapFound;
    found.clear();
    Gather({point.x - radius, point.y - radius}, {point.x + radius, point.y + radius}, layerMask);
    auto test = [&](FieldShape* shape) {
        if (!shape->enabled || (shape->body != nullptr && !shape->body->enabled) ||
            (Physics2D::LayerBit(shape->layer) & layerMask) == 0 || !shape->collider->IsActiveAndEnabled()) {
            return;
        }
        bool inside = false;
        Vector2 c = ClosestPoint(*shape, point, inside);
        if (inside || (point - c).SqrMagnitude() <= radius * radius) {
            found.push_back(shape);
        }
    };
    for (const CellEntry& entry : _gathered->entries) {
        test(entry.shape);
    }
    if ((layerMask & _movingLayers) != 0) {
        for (FieldShape* shape : _moving) {
            test(shape);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const FieldShape* a, const FieldShape* b) { return a->id < b->id; });
    int32_t count = std::min(capacity, static_cast<int32_t>(found.size()));
    for (int32_t i = 0; i < count; ++i) {
        results[i] = found[i]->collider;
    }
    return count;
}

bool FieldSolver::Raycast(Vector2 origin, Vector2 unit, float length, uint32_t layerMask,
                          Collider2D*& collider, float& distance) {
    Vector2 end = origin + unit * length;
    const Cells cells = Cells::Of(*this, {std::min(origin.x, end.x), std::min(origin.y, end.y)},
                                  {std::max(origin.x, end.x), std::max(origin.y, end.y)});
    float best = INF;
    FieldShape* closest = nullptr;
    auto test = [&](FieldShape* shape) {
        if (!shape->enabled || (shape->body != nullptr && !shape->body->enabled) ||
            (Physics2D::LayerBit(shape->layer) & layerMask) == 0 || !shape->collider->IsActiveAndEnabled()) {
            return;
        }
        float at = 0.0f;
        if (RayShape(*shape, origin, unit, length, at) &&
            (at < best || (at == best && shape->id < closest->id))) {
            best = at;
            closest = shape;
        }
    };
    if (cells.inGrid && !NothingIn(cells.c0, cells.r0, cells.c1, cells.r1, layerMask)) {
        // Band by band away from the origin, rows for a ray that runs more along y than x, else
        // columns. Each shape is tried once, in the first band of the walk and the first cell of
        // the band that it lies in.
        const bool rows = std::fabs(unit.y) >= std::fabs(unit.x);
        const float along = rows ? unit.y : unit.x;
        const float start = rows ? origin.y - _origin.y : origin.x - _origin.x;
        const int32_t first = rows ? cells.r0 : cells.c0;
        const int32_t last = rows ? cells.r1 : cells.c1;
        const int32_t acrossFirst = rows ? cells.c0 : cells.r0;
        const int32_t acrossLast = rows ? cells.c1 : cells.r1;
        const bool forward = along >= 0.0f;
        for (int32_t band = forward ? first : last; band >= first && band <= last; band += forward ? 1 : -1) {
            for (int32_t across = acrossFirst; across <= acrossLast; ++across) {
                const int32_t cell = rows ? band * _cols + across : across * _cols + band;
                for (int32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
                    const CellEntry& entry = _cellItems[i];
                    const int32_t from = rows ? entry.row : entry.col;
                    const int32_t to = rows ? entry.lastRow : entry.lastCol;
                    const int32_t side = rows ? entry.col : entry.row;
                    if ((entry.layerBit & layerMask) != 0 && std::max(side, acrossFirst) == across &&
                        (forward ? std::max(from, first) : std::min(to, last)) == band) {
                        test(entry.shape);
                    }
                }
            }
            // A shape in none of the bands walked lies wholly beyond the far edge of this one, so
            // the ray meets it no nearer than that edge: a hit short of it is the first.
            const float edge = forward ? static_cast<float>(band + 1) * _cell - RAY_BAND_MARGIN
                                       : static_cast<float>(band) * _cell + BIN_EDGE + RAY_BAND_MARGIN;
            if (best < (edge - start) / along) {
                break;
            }
        }
    }
    if ((layerMask & _movingLayers) != 0) {
        for (FieldShape* shape : _moving) {
            test(shape);
        }
    }
    if (closest == nullptr) {
        return false;
    }
    collider = closest->collider;
    distance = best;
    return true;
}
