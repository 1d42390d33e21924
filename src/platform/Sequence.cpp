/*
 * Forwards timeline edits to the shared SequenceCore and returns the handle for chaining; on an
 * empty handle the edits do nothing.
 */
#include "platform/Sequence.h"

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

SequenceCore* Sequence::Timeline() const {
    // The cast relies on the core being a SequenceCore, the only type the explicit constructor
    // accepts.
    return static_cast<SequenceCore*>(_core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (_core != nullptr) {
        Timeline()->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core != nullptr) {
        Timeline()->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (_core != nullptr) {
        Timeline()->Insert(atTime, tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core != nullptr) {
        Timeline()->AppendInterval(seconds);
    }
    return *this;
}
