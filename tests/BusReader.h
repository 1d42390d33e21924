#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "battle/NotifyImpact.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "platform/Math.h"

/// What a reader takes from each payload shape, so a delivery really touches its data.
inline int64_t Read(const NotifyImpact& impact) {
    return impact.Power;
}
inline int64_t Read(const NotifyCreateBrick& brick) {
    return brick.Health;
}
inline int64_t Read(const Launcher& launcher) {
    return launcher.Entry;
}
inline int64_t Read(std::string_view scene) {
    return static_cast<int64_t>(scene.size());
}
inline int64_t Read(int32_t talent) {
    return talent;
}
inline int64_t Read(bool) {
    return 1;
}
inline int64_t Read(Vector2) {
    return 1;
}

/// Hears the given messages for its lifetime and adds what it reads of each payload to sum (1
/// for a message without one), the way the game's handlers read theirs.
class BusReader {
  public:
    template <typename... Payloads>
    explicit BusReader(NotificationKind<Payloads>... kinds) {
        (Hear(kinds), ...);
    }
    ~BusReader() { NotificationCenter::Instance().Unsubscribe(this); }
    BusReader(const BusReader&) = delete;
    BusReader& operator=(const BusReader&) = delete;

    int64_t sum = 0;

  private:
    template <typename Payload>
    void Hear(NotificationKind<Payload> kind) {
        if constexpr (std::is_void_v<Payload>) {
            NotificationCenter::Instance().Subscribe(kind, this, [this] { sum += 1; });
        } else {
            NotificationCenter::Instance().Subscribe(kind, this,
                                                     [this](const Payload& data) { sum += Read(data); });
        }
    }
};
