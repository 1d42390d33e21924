#pragma once

#include <memory>

#include "platform/SequenceCore.h"
#include "platform/Tween.h"

/// A handle to a sequence made by TweenManager::CreateSequence: tweens placed on one timeline
/// that plays as a single tween. A tween placed in it leaves the manager's top level and is
/// driven by the sequence (its own Pause, Play and Restart are then ignored; Kill still ends
/// it). Elements are placed before the sequence starts playing; a tween that already ended,
/// or sits in another sequence, is not placed.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core);

    /// After everything placed so far (intervals included).
    Sequence& Append(const Tween& tween);
    /// At the start of the element placed last, so both run together (its own delay counts
    /// from there).
    Sequence& Join(const Tween& tween);
    /// At atTime seconds from the start of the sequence.
    Sequence& Insert(float atTime, const Tween& tween);
    /// A pause of seconds at the end of what is placed so far.
    Sequence& AppendInterval(float seconds);

  private:
    SequenceCore* Timeline() const;
};
