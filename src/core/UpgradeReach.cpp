/*
 * Keeps the one process-wide reach pointer: Use must set it before InUse hands it out, which
 * otherwise throws.
 */
#include "core/UpgradeReach.h"

#include <stdexcept>

namespace {

const UpgradeReach* g_inUse = nullptr;

}  // namespace

void UpgradeReach::Use(const UpgradeReach* reach) {
    g_inUse = reach;
}

const UpgradeReach& UpgradeReach::InUse() {
    if (g_inUse == nullptr) {
        throw std::logic_error("no upgrade reach is in use: the rules hand theirs in at start-up");
    }
    return *g_inUse;
}
