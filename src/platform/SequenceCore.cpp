/*
 * Plays a list of tweens, sorted by start time, as one tween. Place adds elements and extends the
 * duration; Render then either drives them forward by the time not yet fed to them, or seeks them
 * to a state. Rewind, kill and release are passed on to the elements. Callbacks may change the
 * list during a drive, so those loops check the bounds and IsActive again at each pass.
 */
#include "platform/SequenceCore.h"

#include <algorithm>

SequenceCore::SequenceCore(GameObject* target) : TweenCore(target) {}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    Place(_duration, tween);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    Place(_lastStart, tween);
}

void SequenceCore::Insert(float atTime, const std::shared_ptr<TweenCore>& tween) {
    Place(std::max(atTime, 0.0f), tween);
}

void SequenceCore::AppendInterval(float seconds) {
    _duration += std::max(seconds, 0.0f);
}

void SequenceCore::Place(float start, const std::shared_ptr<TweenCore>& tween) {
    // A nested sequence takes no more elements, so no sequence can end up inside itself.
    if (tween == nullptr || tween.get() == this || IsNested() || tween->IsNested() || !tween->IsActive()) {
        return;
    }
    tween->MakeNested();
    // Finds the first later start, so elements with equal starts keep the order in which they were
    // placed.
    auto at = std::upper_bound(_elements.begin(), _elements.end(), start,
                               [](float s, const Element& e) { return s < e.start; });
    _elements.insert(at, Element{tween, start, 0.0f});
    _lastStart = start;
    // With duration 2, a tween of span 1 placed at 1.5 extends it to 2.5, and a following Join
    // starts at 1.5.
    _duration = std::max(_duration, start + tween->Span());
}

void SequenceCore::Render(float time, bool drive) {
    uint32_t count = static_cast<uint32_t>(_elements.size());
    if (drive) {
        for (uint32_t i = 0; i < count && i < _elements.size() && IsActive(); ++i) {
            // A copy: a callback of the element may change the list.
            Element element = _elements[i];
            float local = time - element.start;
            if (local < 0.0f || !element.tween->IsActive()) {
                continue;
            }
            if (local >= element.tween->Span()) {
                element.tween->FinishRemaining();
            } else if (local > element.fed) {
                // Recorded before Advance, whose callbacks may change the list. With start 0.5,
                // fed 0.2 and time 1, local is 0.5 and the element advances by 0.3.
                _elements[i].fed = local;
                element.tween->Advance(local - element.fed);
            }
        }
        return;
    }
    // Without callbacks: what has not begun yet shows its start, latest first, then what has
    // begun shows its state, earliest first, so the latest state of a shared value wins.
    for (uint32_t i = count; i-- > 0;) {
        if (time - _elements[i].start <= 0.0f) {
            _elements[i].tween->Seek(0.0f);
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        float local = time - _elements[i].start;
        if (local > 0.0f) {
            _elements[i].tween->Seek(std::min(local, _elements[i].tween->Span()));
        }
    }
}

// A forward cycle completes whatever its elements have left to run; a backward one leaves them
// alone.
void SequenceCore::OnCycleEnd(bool forward) {
    if (!forward) {
        return;
    }
    for (size_t i = 0; i < _elements.size() && IsActive(); ++i) {
        std::shared_ptr<TweenCore> tween = _elements[i].tween;
        tween->FinishRemaining();
    }
}

void SequenceCore::ShowStart() {
    // Runs from latest to earliest, so where elements share a value the earliest start wins.
    for (size_t i = _elements.size(); i-- > 0;) {
        _elements[i].tween->ShowStart();
    }
}

void SequenceCore::OnRewind(bool render) {
    if (render) {
        ShowStart();
    }
    // Clearing fed makes the next run feed elements from their beginning again; killed ones stay
    // ended.
    for (Element& element : _elements) {
        element.fed = 0.0f;
        if (!element.tween->IsKilled()) {
            element.tween->ResetRun();
        }
    }
}

void SequenceCore::OnKilled() {
    for (const Element& element : _elements) {
        element.tween->Kill(false);
    }
}

void SequenceCore::OnRelease() {
    std::vector<Element> elements;
    // The list is emptied before the releases, so anything they trigger finds no elements here.
    elements.swap(_elements);
    for (const Element& element : elements) {
        element.tween->Release();
    }
}

void SequenceCore::CollectTargeting(const GameObject* object, std::vector<std::shared_ptr<TweenCore>>& out) {
    size_t before = out.size();
    TweenCore::CollectTargeting(object, out);
    // If the sequence itself was collected, its elements are not added separately.
    if (out.size() != before) {
        return;
    }
    for (const Element& element : _elements) {
        if (element.tween->IsActive()) {
            element.tween->CollectTargeting(object, out);
        }
    }
}
