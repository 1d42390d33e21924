#pragma once

#include "core/SaveArchive.h"

/// While one lives, the saves asked for with GameHelper::AskSave wait, and each record is written
/// once when the last one ends: the sim opens one a tick, and a busy tick of play (a run of
/// purchases, a level won) asks for a dozen saves of the same profile.
class SaveBatch {
  public:
    SaveBatch() { GameHelper::HoldSaves(); }
    ~SaveBatch() { GameHelper::ReleaseSaves(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};
