/*
 * Fills the popup for one kind of ball. Init looks up the kind's table row and combines it with
 * the launcher's levels and the player's talents to write the picture and texts, while Start
 * writes only the close label, so the two do not depend on each other's order. Widgets that are
 * null are skipped one by one. Close takes the popup off the stack.
 */
#include "ui/BallDetailCtrl.h"

#include "core/AssetAddress.h"
#include "core/AudioManager.h"
#include "core/BallTableData.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/LocalText.h"
#include "core/SoundName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/PopupRootCtrl.h"

namespace {

// The shown product of a stat and its talent factor, taken modulo 2^32 as a 32-bit result.
int32_t Product32(int32_t a, int32_t b) {
    // The multiplication is done unsigned because signed overflow is undefined. 100000 times 50000
    // is 5000000000, which wraps to 705032704; negative factors still give the usual result, such
    // as -6 for -3 and 2.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

void BallDetailCtrl::Start() {
    if (CloseText != nullptr) {
        CloseText->Value(LocalText::CLOSE());
    }
}

void BallDetailCtrl::Init(const Launcher& launcher) {
    const int32_t entry = launcher.Entry;
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    // An unknown kind returns before any widget is touched, so the popup keeps its earlier
    // contents.
    if (row == nullptr) {
        return;
    }
    const Profile& profile = GameData::TheProfile();
    if (Photo != nullptr) {
        Photo->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, row->Icon()));
    }
    if (NameText != nullptr) {
        NameText->Value(row->Name());
    }
    if (DescText != nullptr) {
        DescText->Value(Description(*row));
    }

    // Only rows flagged PrimeSpeed take their speed from the launcher's Prime level; the others
    // use the fixed speed of the row.
    const int32_t speed = row->PrimeSpeed() ? World::BallPrimeValue(entry, launcher.Prime) : row->Speed();
    const int32_t s = World::TalentParam(World::TALENT_SPEED, profile.GetTalentLevel(World::TALENT_SPEED));
    if (SpeedText != nullptr) {
        // The arguments are the product first, then its two factors: a speed of 4 with a talent
        // factor of 3 passes 12, 4 and 3. The power line below keeps the same order.
        SpeedText->Value(TextFormat::Format(LocalText::SPEED_X(), Product32(speed, s), speed, s));
    }

    const int32_t power = World::BallPowerValue(entry, launcher.Power);
    const int32_t p = World::TalentParam(World::TALENT_POWER, profile.GetTalentLevel(World::TALENT_POWER));
    if (PowerText != nullptr) {
        PowerText->Value(TextFormat::Format(LocalText::POWER_X(), Product32(power, p), power, p));
    }

    if (NumberText != nullptr) {
        NumberText->Value(TextFormat::Format(LocalText::HAVE_X(), launcher.Count));
    }
}

// Works from the row and the global enhancements alone, so it can be used without an open popup.
std::string BallDetailCtrl::Description(const BallTableData& data) {
    const std::string text = data.Description();
    switch (data.Entry()) {
        case World::EXPLODE_BALL_ENTRY:
            // The enhancement is multiplied by the percent constant here, as for the shard below;
            // corrosion is passed on as it is.
            return TextFormat::Format(text, GameData::EnhanceExplosion() * World::EXPLODE_DAMAGE_PERCENT);
        case World::DIVIDE_BALL_ENTRY:
            return TextFormat::Format(text, GameData::EnhanceShard() * World::SHARD_DAMAGE_PERCENT);
        case World::PLAGUE_BALL_ENTRY:
            return TextFormat::Format(text, GameData::EnhanceCorrosion());
        // Kinds without such a skill skip Format, so their text is returned exactly as the table
        // has it.
        default:
            return text;
    }
}

void BallDetailCtrl::Close() {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    // The popup goes through the stack instead of being hidden directly, so the popup root knows
    // that it has left.
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PopForm(gameObject());
    }
}
