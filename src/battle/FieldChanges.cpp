#include "battle/FieldChanges.h"

#include <utility>

FieldChanges::FieldChanges(Applier notice, Applier apply)
    : _notice(std::move(notice)), _apply(std::move(apply)) {}

void FieldChanges::Request(const FieldChange& change) {
    _notice(change);
    if (_depth > 0 || _applying) {
        _pending.push_back(change);
        return;
    }
    _apply(change);
}

void FieldChanges::Release() {
    --_depth;
    if (_depth > 0 || _applying) {
        return;
    }
    _applying = true;
    // By index and by copy: applying a change may ask for more, which grow the line.
    for (size_t i = 0; i < _pending.size(); ++i) {
        const FieldChange change = _pending[i];
        _apply(change);
    }
    _pending.clear();
    _applying = false;
}

FieldChanges::Hold::Hold(FieldChanges& changes) : _changes(changes) {
    ++_changes._depth;
}

FieldChanges::Hold::~Hold() {
    _changes.Release();
}
