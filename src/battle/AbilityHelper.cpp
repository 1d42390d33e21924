/*
 * Turns a boss's table row into its list of abilities, and an ability's number into text for the
 * player. Both functions work from the constants in Ability, so the texts quote the same cooldowns
 * and effects that are defined there.
 */
#include "battle/AbilityHelper.h"

#include "core/BossTableData.h"
#include "core/LocalText.h"
#include "core/SpriteName.h"
#include "core/TextFormat.h"

namespace GameHelper {

void GetAbilityList(const BossTableData& data, std::vector<Ability>& abilities) {
    abilities.clear();
    // The order of this table is the order of the resulting list. A new ability needs a row here
    // and a case in GetAbilityDescription.
    const struct {
        int32_t entry;
        int32_t value;
        const char* icon;
    } candidates[] = {
        {Ability::Mirror, data.Mirror(), SpriteName::AbMirror},
        {Ability::Cure, data.Cure(), SpriteName::AbCure},
        {Ability::Limit, data.Limit(), SpriteName::AbLimit},
        {Ability::Freeze, data.Freeze(), SpriteName::AbFreeze},
        {Ability::Shield, data.Shield(), SpriteName::AbShield},
        {Ability::Wind, data.Wind(), SpriteName::AbWind},
    };
    for (const auto& candidate : candidates) {
        // Zero or less means the boss lacks the ability: a row with Cure 5, Wind 2 and zeros
        // elsewhere gives two entries, Cure then Wind.
        if (candidate.value > 0) {
            abilities.emplace_back(candidate.entry, candidate.value, candidate.icon);
        }
    }
}

std::string GetAbilityDescription(int32_t ability) {
    // The texts hold "{0}" and "{1}"; fmt prints these floats as whole numbers (10, 3, 180).
    switch (ability) {
        case Ability::Mirror:
            return LocalText::ABILITY_MIRROR();
        case Ability::Cure:
            // Arguments fill the placeholders by position, cooldown first: "{0}" becomes 10 and
            // "{1}" becomes 3.
            return TextFormat::Format(LocalText::ABILITY_CURE(), Ability::CURE_CD, Ability::CURE_PERCENT);
        case Ability::Limit:
            return TextFormat::Format(LocalText::ABILITY_LIMIT(), Ability::LIMIT_CD);
        case Ability::Freeze:
            return TextFormat::Format(LocalText::ABILITY_FREEZE(), Ability::FREEZE_CD,
                                      Ability::FREEZE_DURATION);
        case Ability::Shield:
            return TextFormat::Format(LocalText::ABILITY_SHIELD(), Ability::SHIELD_CD);
        case Ability::Wind:
            return TextFormat::Format(LocalText::ABILITY_WIND(), Ability::WIND_CD, Ability::WIND_DURATION);
        default:
            return {};
    }
}

}  // namespace GameHelper
