#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/NotificationName.h"

namespace NotificationHandler {

template <typename Method>
struct MethodParameter {};
template <typename Class, typename Result, typename Argument>
struct MethodParameter<Result (Class::*)(Argument) const> {
    using type = Argument;
};
template <typename Class, typename Result, typename Argument>
struct MethodParameter<Result (Class::*)(Argument)> {
    using type = Argument;
};

/// The one parameter of a function pointer or of a non-generic lambda; no type for anything else.
template <typename Handler, typename = void>
struct Parameter {};
template <typename Handler>
struct Parameter<Handler, std::void_t<decltype(&Handler::operator())>>
    : MethodParameter<decltype(&Handler::operator())> {};
template <typename Result, typename Argument>
struct Parameter<Result (*)(Argument), void> {
    using type = Argument;
};

/// The parameter reads exactly the payload: by value or by const reference, with no conversion.
template <typename Argument, typename Payload>
concept Reads = std::is_same_v<std::remove_cvref_t<Argument>, Payload> &&
    (!std::is_reference_v<Argument> || std::is_const_v<std::remove_reference_t<Argument>>);

/// Small and plain enough for the bus to hold in place: at most two pointers' worth of captures.
template <typename Handler>
concept Held = std::is_trivially_copyable_v<Handler> && sizeof(Handler) <= 2 * sizeof(void*) &&
               alignof(Handler) <= alignof(void*);

/// A handler of a message with this payload: one that takes nothing, or exactly the payload.
template <typename Handler, typename Payload>
concept Of = Held<Handler> &&(std::is_invocable_v<Handler&> || (!std::is_void_v<Payload> && requires {
                                  typename Parameter<Handler>::type;
                              } && Reads<typename Parameter<Handler>::type, Payload>));

}  // namespace NotificationHandler

/// The process-wide synchronous publish/subscribe bus. A subscriber hands one typed handler per
/// message and is known by its owner pointer; Unsubscribe(owner) takes all of them back.
///
/// Delivery follows the same rule as the finger events of Input: handlers run in the order they
/// subscribed; one removed during a delivery is not called again while the rest still are; one
/// added during a delivery is called in it when its message is the one being delivered.
class NotificationCenter {
  public:
    /// One per game session, which owns it; the game reaches it through Instance().
    NotificationCenter() = default;
    static NotificationCenter& Instance();

    /// While false, every post is dropped.
    void Enabled(bool value) { _enabled = value; }

    /// handler(const Payload&), or handler() to ignore the payload. Its parameter is exactly the
    /// message's payload type, so a wrong payload does not compile. A handler is held in place and
    /// copied for each call, so it captures at most two pointers' worth of plain values ([this],
    /// [this, id]) and keeps its state in its owner. An owner holds at most one handler per
    /// message: a second subscription of the same message is ignored.
    template <typename Payload, NotificationHandler::Of<Payload> Handler>
    void Subscribe(NotificationKind<Payload> kind, const void* owner, Handler handler) {
        if constexpr (std::is_invocable_v<Handler&>) {
            Add(kind.id, Hold(owner, handler, [](Entry& entry, const void*) { HeldBy<Handler>(entry)(); }));
        } else {
            Add(kind.id, Hold(owner, handler, [](Entry& entry, const void* data) {
                    HeldBy<Handler>(entry)(*static_cast<const Payload*>(data));
                }));
        }
    }
    /// A handler that needs no payload, for a message named by its id alone (recorders).
    template <typename Handler>
    requires std::invocable<Handler&> && NotificationHandler::Held<Handler>
    void Subscribe(NotificationId id, const void* owner, Handler handler) {
        Add(id, Hold(owner, handler, [](Entry& entry, const void*) { HeldBy<Handler>(entry)(); }));
    }
    /// Takes back every handler of owner.
    void Unsubscribe(const void* owner);

    /// Delivers to every handler of the message before returning; handlers may post in turn.
    void Post(NotificationKind<void> kind) { Deliver(kind.id, nullptr); }
    /// As Post(kind), with data of exactly the kind's payload type; it is lent, not copied.
    template <typename Payload>
    void Post(NotificationKind<Payload> kind, const Payload& data) {
        Deliver(kind.id, &data);
    }

  private:
    static constexpr size_t HANDLER_BYTES = 2 * sizeof(void*);

    /// One handler, copied out before it runs (a handler added meanwhile may move the list).
    struct Entry {
        const void* owner = nullptr;  ///< null once removed during a delivery
        void (*call)(Entry& entry, const void* data) = nullptr;
        alignas(void*) std::array<std::byte, HANDLER_BYTES> handler{};
    };

    template <typename Handler>
    static Entry Hold(const void* owner, const Handler& handler, void (*call)(Entry&, const void*)) {
        static_assert(sizeof(Handler) <= HANDLER_BYTES);
        Entry entry{owner, call, {}};
        new (entry.handler.data()) Handler(handler);
        return entry;
    }
    template <typename Handler>
    static Handler& HeldBy(Entry& entry) {
        return *std::launder(reinterpret_cast<Handler*>(entry.handler.data()));
    }

    void Add(NotificationId id, const Entry& entry);
    void Deliver(NotificationId id, const void* data);
    /// Drops the entries removed during deliveries, once none is running.
    void Compact();

    bool _enabled = true;
    /// Deliveries running, nested ones included.
    int32_t _delivering = 0;
    bool _removedDuringDelivery = false;
    /// Handlers per message id, in subscription order.
    std::array<std::vector<Entry>, NOTIFICATION_COUNT> _subscribers;
};
