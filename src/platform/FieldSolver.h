#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

class Collider2D;
class ContactReports;
class Rigidbody2D;
struct FieldBody;

/// One collider as the field solver sees it: a circle or an oriented box.
struct FieldShape {
    enum class Kind { Circle, Box };

    Collider2D* collider = nullptr;  ///< the component this shape stands for (observed)
    FieldBody* body = nullptr;       ///< the body it rides on, null for a collider of its own (observed)
    Kind kind = Kind::Circle;
    /// Centre and angle in the body's frame (on a body) or in the world (without one).
    Vector2 local;
    float localAngle = 0.0f;
    /// World pose, kept current by the solver.
    Vector2 centre;
    Vector2 axis{1.0f, 0.0f};  ///< the box's local x axis in the world, a unit vector
    Vector2 half;              ///< half extents of a box, world units
    float radius = 0.0f;       ///< radius of a circle, world units
    /// World bounding box of a still shape, as of the last grid build.
    Vector2 lo;
    Vector2 hi;
    int32_t layer = 0;
    bool trigger = false;
    bool enabled = true;
    /// Creation order: the order queries report in, and the contact pairs' names. A rebuilt
    /// collider gets a new one, so its old contacts end.
    uint32_t id = 0;
    /// Counts the times the shape was switched off: a touch made before ends with it, as the
    /// touches of a broken brick do when its pooled object comes back.
    uint32_t generation = 0;
};

/// A still shape that one of a body's circles touches: a solid one within the contact margin, a
/// trigger overlapping it.
struct FieldContact {
    FieldShape* moving = nullptr;  ///< the body's own circle (observed)
    FieldShape* still = nullptr;   ///< (observed; its slot may hold another shape since, see below)
    /// The still shape's id and generation when the touch began: a touch of a shape since
    /// destroyed or switched off does not match them.
    uint32_t stillId = 0;
    uint32_t stillGeneration = 0;
    /// Heard in the step being made: a touch that goes on is reported once a step.
    bool reported = false;
    /// Found touching by the last look around the body.
    bool seen = false;
};

/// A body as the field solver sees it.
struct FieldBody {
    enum class Kind { Static, Kinematic, Dynamic };

    Rigidbody2D* owner = nullptr;  ///< (observed)
    Kind kind = Kind::Dynamic;
    Vector2 position;
    float angle = 0.0f;  ///< radians; bodies do not turn on their own here
    Vector2 velocity;
    Vector2 force;  ///< summed over the next step, then cleared
    float mass = 1.0f;
    bool lockX = false;
    bool lockY = false;
    bool enabled = true;
    /// Moved by code, switched on or made since the last step: what it touches where it stands
    /// is looked at before it moves.
    bool placed = true;
    /// How far its live shapes reach from its position, and the layer bits its circles meet; read
    /// again before the next move once a shape came, went or changed.
    float reach = 0.0f;
    uint32_t meets = 0;
    bool shapesChanged = true;
    std::vector<FieldShape*> shapes;  ///< (observed; owned by the solver)
    /// What the body's circles touch, as of the start of the sweep being made; between steps, as
    /// of the end of the last one. A touch that does not fit is heard as new the next time.
    static constexpr int32_t MAX_CONTACTS = 6;
    int32_t contactCount = 0;
    std::array<FieldContact, MAX_CONTACTS> contacts{};
};

/// The physics of the field: circles that move through a still scene of walls, bricks, the boss
/// and its ring. Each step a moving circle is swept along its path against the still shapes
/// near it (found through a grid of cells); at the earliest hit it reflects with no loss and no
/// friction and goes on with the time left. Contacts begin, stay and end as pairs of a moving
/// and a still shape; moving shapes never meet each other. A touch of a shape that the circle did
/// not touch where its sweep began is an enter, even when it touched that shape earlier in the
/// step; a touch that goes on is a stay, once a step; a trigger reports its enters alone. Overlap
/// and ray queries look through the same grid.
class FieldSolver {
  public:
    /// Sweeps of one body per step, at most; a body caught between shapes stops for the rest.
    static constexpr int32_t MAX_HITS = 8;
    /// A still shape this close to a circle touches it (world units).
    static constexpr float CONTACT_MARGIN = 0.01f;
    /// Hits this close along the path (world units) come as one: a ball landing on the seam of
    /// two bricks touches both.
    static constexpr float TIE_DISTANCE = 1e-4f;

    FieldSolver();
    ~FieldSolver();

    FieldBody* CreateBody(Rigidbody2D* owner);
    void DestroyBody(FieldBody* body);
    /// A shape on body (null: a still shape of its own). The caller fills the geometry and calls
    /// ShapeMoved for a shape without a body.
    FieldShape* CreateShape(Collider2D* collider, FieldBody* body);
    void DestroyShape(FieldShape* shape);
    /// After a still shape moved, turned, grew or was switched on or off.
    void ShapeMoved(FieldShape* shape);
    /// After a body was moved by code: its shapes follow.
    void BodyMoved(FieldBody* body);
    /// The layers of every shape are read again (the layer matrix changed).
    void LayersChanged();

    /// Advances every moving body by dt seconds and queues the contact reports of the step.
    void Step(float dt, ContactReports& reports);

    int32_t OverlapCircle(Vector2 point, float radius, uint32_t layerMask, Collider2D** results,
                          int32_t capacity);
    /// The closest shape on the mask that the ray meets; false when none. A ray that starts
    /// inside a shape does not meet it.
    bool Raycast(Vector2 origin, Vector2 unit, float length, uint32_t layerMask, Collider2D*& collider,
                 float& distance);

  private:
    /// A still shape as a cell holds it: what the tests before any geometry need, side by side.
    struct CellEntry {
        Vector2 lo;  ///< the shape's bounds
        Vector2 hi;
        uint32_t layerBit = 0;
        /// The shape's first cell: a query reports the shape in the first of its cells it covers.
        /// A side holds about MAX_CELLS_PER_SIDE cells at most.
        int16_t col = 0;
        int16_t row = 0;
        /// The column of the cell this entry is filed in, so a query walks a row's cells as one run.
        int16_t cellCol = 0;
        /// The shape's last cell, where a walk from the far side meets it first.
        int16_t lastCol = 0;
        int16_t lastRow = 0;
        bool trigger = false;
        FieldShape* shape = nullptr;
    };

    void RebuildGrid();
    /// The cells that the still shape's bounds, as of the last build, lie in.
    void CellsOf(const FieldShape& shape, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const;
    /// Takes a switched-off still shape out of a current grid in place when that leaves the grid
    /// as a rebuild would make it; false when a rebuild is needed.
    bool LeaveGrid(const FieldShape& shape);
    /// The cells of a current grid that the box [lo, hi] covers; false when it lies outside the
    /// grid or there is none.
    bool CellRange(Vector2 lo, Vector2 hi, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1);
    /// The cells a box covers, as CellRange gives them.
    struct Cells {
        bool inGrid = false;
        int32_t c0 = 0;
        int32_t r0 = 0;
        int32_t c1 = 0;
        int32_t r1 = 0;

        static Cells Of(FieldSolver& solver, Vector2 lo, Vector2 hi);
    };
    /// True when the cells hold no still shape on the layers.
    bool Open(const Cells& cells, uint32_t layers);
    /// Still shapes on the layers in the cells that the box [lo, hi] covers, each once, in cell
    /// order.
    void Gather(Vector2 lo, Vector2 hi, uint32_t layers);
    void GatherCells(const Cells& cells, uint32_t layers);
    /// True when no still shape on the layers lies in the cells c0..c1 by r0..r1 of a current grid.
    bool NothingIn(int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint32_t layers);
    /// The layer bits that shapes on layer meet.
    uint32_t MeetMask(int32_t layer) const;
    void ReadMeetMasks();
    void PlaceShapes(FieldBody& body);
    void ReadShapes(FieldBody& body) const;
    void Move(FieldBody& body, float dt, ContactReports& reports);
    /// Two touched shapes that face each other across a body: it can only slide between them.
    struct Pinch {
        Vector2 normal;  ///< of one of them, zero when nothing pinches the body
        const FieldShape* sides[2] = {};
    };
    /// Ends the body's touches that its circles no longer make where they stand, and finds what
    /// pinches it.
    Pinch Part(FieldBody& body);
    /// Touches every still shape of the last gather that the body's circles touch where they
    /// stand; only the new ones when newOnly, else the touches not found end.
    void TouchAround(FieldBody& body, bool newOnly, ContactReports& reports);
    /// The body's touch of still by its circle moving, or null.
    static FieldContact* FindContact(FieldBody& body, const FieldShape& moving, const FieldShape& still);
    /// Reports a touch of the pair: an enter when it is new, else a stay once a step.
    void Touch(FieldBody& body, FieldShape& moving, FieldShape& still, Vector2 point,
               ContactReports& reports);

    /// Bodies and shapes live side by side in blocks, so a step walks compact memory; a spent
    /// one's slot goes to the next one made.
    std::vector<std::unique_ptr<FieldBody[]>> _bodyBlocks;
    std::vector<FieldBody*> _freeBodies;
    std::vector<std::unique_ptr<FieldShape[]>> _shapeBlocks;
    std::vector<FieldShape*> _freeShapes;
    /// Bodies in creation order, the order they move in.
    std::vector<FieldBody*> _bodies;
    /// Still shapes in creation order.
    std::vector<FieldShape*> _still;
    /// Moving shapes (on kinematic or dynamic bodies) in creation order, for queries.
    std::vector<FieldShape*> _moving;
    /// Layer bits of the moving shapes: queries for other layers skip them.
    uint32_t _movingLayers = 0;
    uint32_t _nextId = 1;

    bool _gridDirty = true;
    float _cell = 0.64f;
    /// 1 / _cell: a body's cells are found at every move, and a product costs less than a quotient.
    float _perCell = 1.0f / 0.64f;
    Vector2 _origin;
    /// The upper corner of the still shapes' bounds at the last build, as _origin is the lower.
    Vector2 _upper;
    /// The far corner of the last cell, as _origin is the near one.
    Vector2 _gridEnd;
    int32_t _cols = 0;
    int32_t _rows = 0;
    /// Cell c holds _cellItems[_cellStart[c] .. _cellStart[c + 1]).
    std::vector<int32_t> _cellStart;
    std::vector<CellEntry> _cellItems;
    /// What a gather found, and the cells and layers it was taken from.
    struct Gathering {
        std::vector<CellEntry> entries;
        /// Whether any of the entries is a trigger.
        bool trigger = false;
        /// False when the grid changed since, or the box lay outside it.
        bool valid = false;
        int32_t cells[4] = {};
        uint32_t layers = 0;

        bool Holds(int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint32_t layerMask) const;
    };
    /// The last gather, and the one before it. A body that hits something asks again for nearly
    /// the same box, mostly the same cells; one caught between two shapes turns back and forth
    /// between two boxes. They trade places by pointer.
    std::array<Gathering, 2> _gatherings;
    Gathering* _gathered = &_gatherings[0];
    Gathering* _previousGathered = &_gatherings[1];
    /// Per set of layers asked for since the grid was last built: the entries on them in each row's
    /// cells before each column, _rows lines of _cols + 1 counts, so a run of a row's cells is
    /// summed from its two ends. A shape that leaves the grid in place leaves the counts with it,
    /// at the cost of one line a cell.
    struct ShapeCount {
        uint32_t layers = 0;
        std::vector<int32_t> upTo;
    };
    std::vector<ShapeCount> _shapeCounts;
    /// What an overlap query found, kept between queries so they allocate nothing.
    std::vector<FieldShape*> _overlapFound;
    /// Per layer, the layer bits it meets.
    std::array<uint32_t, 32> _meets{};
    /// A still shape came, moved or grew since the last step: every body looks at what it
    /// touches before it moves.
    bool _stillChanged = true;
};
