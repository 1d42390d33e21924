#pragma once

#include <exception>

#include "core/SaveArchive.h"

/// While one lives, the saves asked for with GameHelper::AskSave wait, and each record is written
/// once when the last one ends: the sim opens one a tick, and a busy tick of play (a run of
/// purchases, a level won) asks for a dozen saves of the same profile. One that ends because an
/// error is thrown through it writes nothing: the records may stand half-changed.
class SaveBatch {
  public:
    SaveBatch() { GameHelper::HoldSaves(); }
    ~SaveBatch() {
        if (std::uncaught_exceptions() > _exceptionsAtStart) {
            GameHelper::DropHeldSaves();
        } else {
            GameHelper::ReleaseSaves();
        }
    }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

  private:
    /// Errors already on their way when the batch began, so a batch made during one still writes.
    int _exceptionsAtStart = std::uncaught_exceptions();
};
