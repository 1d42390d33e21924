#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/FieldChange.h"

/// The one point where the field changes shape. A change asked for while an impact, a tap or a
/// walk over the bricks is being resolved waits until the outermost of them ends and is then
/// applied, in the order asked; outside a resolution it applies at once. So no walk over the
/// bricks sees its list change under it, and a hit that breaks the last brick finishes reading
/// the level it was made on before the next one is built.
class FieldChanges {
  public:
    using Applier = std::function<void(const FieldChange&)>;

    /// notice runs when a change is asked for, inside the resolution asking (what must hold at
    /// once, such as a broken brick no longer counting); apply performs it, outside any resolution.
    FieldChanges(Applier notice, Applier apply);

    /// Asked for by the field's parts and by the bricks and the boss that break or end.
    void Request(const FieldChange& change);
    /// True while a resolution holds the changes: the brick list and the fight must not change
    /// then except through Request.
    bool Resolving() const { return _depth > 0; }
    /// Called by every change to the brick list or the fight made without Request; refuses it
    /// (debug builds) while a resolution holds the changes.
    void RefuseWhileResolving() const {
        assert(!Resolving() &&
               "the brick list and the fight change only through Request while a hit is resolved");
    }

    /// Marks one resolution for as long as it lives; resolutions may nest.
    class Hold {
      public:
        explicit Hold(FieldChanges& changes);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        FieldChanges& _changes;
    };

  private:
    void Release();

    Applier _notice;
    Applier _apply;
    std::vector<FieldChange> _pending;
    int32_t _depth = 0;
    /// True while the waiting changes are applied: one asked for then joins the end of the line.
    bool _applying = false;
};
