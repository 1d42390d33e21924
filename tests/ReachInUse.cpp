#include "core/UpgradeReach.h"
#include "rules/WorldReach.h"

namespace {

/// Every test program holds the profiles it reads to the rules' reach, as the game does from its
/// start-up on.
[[maybe_unused]] const bool REACH_IN_USE = (UpgradeReach::Use(&WorldReach::Instance()), true);

}  // namespace
