#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/Ability.h"

class BossTableData;

namespace GameHelper {
/// Refills abilities with one Ability per ability the boss row has, in the fixed order Mirror,
/// Cure, Limit, Freeze, Shield, Wind.
void GetAbilityList(const BossTableData& data, std::vector<Ability>& abilities);
/// The ability's description in the current language with its cooldown and effect filled in;
/// empty for an unknown ability.
std::string GetAbilityDescription(int32_t ability);
}  // namespace GameHelper
