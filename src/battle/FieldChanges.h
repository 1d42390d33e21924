#pragma once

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

    /// apply performs one change; it runs outside any resolution.
    explicit FieldChanges(Applier apply);

    void Request(const FieldChange& change);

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

    Applier _apply;
    std::vector<FieldChange> _pending;
    int32_t _depth = 0;
    /// True while the waiting changes are applied: one asked for then joins the end of the line.
    bool _applying = false;
};
