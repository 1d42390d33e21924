#include "core/AutoSave.h"

#include <algorithm>

#include "core/ArchiveKey.h"
#include "core/SaveArchive.h"

void AutoSave::Update(double playSeconds) {
    const GameHelper::SaveHealth& health = GameHelper::Health();
    // Any save counts, whoever made it: the clock runs from the last one.
    if (GameHelper::SaveCount() != _saves) {
        _saves = GameHelper::SaveCount();
        _lastSave = playSeconds;
        _lastAttempt = playSeconds;
    }
    if (health.failures != _failures) {
        _failures = health.failures;
        _lastAttempt = playSeconds;
    }
    _longestUnsaved = std::max(_longestUnsaved, playSeconds - _lastSave);
    if (health.failing) {
        if (playSeconds - _lastAttempt >= RETRY_SECONDS) {
            _lastAttempt = playSeconds;
            GameHelper::RetryFailedSaves();
        }
        return;
    }
    if (playSeconds - _lastSave >= INTERVAL_SECONDS) {
        if (GameHelper::ProfileChanged()) {
            GameHelper::AskSave(ArchiveKey::Profile);
        } else {
            // Nothing to keep: the stretch starts over rather than asking at every tick.
            _lastSave = playSeconds;
        }
    }
}
