#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"

class Button;
class FloatingTipsCtrl;
class GameObject;
class Image;
class RectTransform;

namespace GameHelper {

/// Most coin copies one flight shows.
inline constexpr int32_t MAX_FLYING_COINS = 60;
/// Seconds a coin takes from its scatter point to the target.
inline constexpr float COIN_FLIGHT_SECONDS = 0.6f;
/// Seconds after the start until the coin sound plays.
inline constexpr float COIN_SOUND_DELAY = 1.0f;

/// Highlights a control that has just been unlocked and plays "UI_Unlock".
void PlayFeaturePrompt(RectTransform* target);
/// Coins burst from the world point start and fly to the world point end: one copy per coin up
/// to 60, then "UI_Digital" one second after the start (also with no copies).
void AbsorbingCoins(Vector3 start, Vector3 end, int32_t number);
/// Where a floating tip starts, in canvas units from the middle: low enough that its rise ends
/// below the level banner over the field.
inline constexpr Vector2 TIP_START{0.0f, -200.0f};
/// A floating tip with text, rising from TIP_START on the canvas that caller belongs to, in
/// place of any tip still showing there. The caller plays its own sound. Returns the tip (null
/// without the template).
FloatingTipsCtrl* ShowFloatingTip(GameObject* caller, const std::string& text);
/// A page's answer to a refused action: the floating tip with text and "UI_Error".
void ShowRefusal(GameObject* caller, const std::string& text);
/// A cost bar: the part of price held, in COST_LACK, or full in COST_FULL once it is held (a
/// price of 0 shows a full bar).
void SetAffordability(Image& bar, int64_t held, int64_t price);
/// Dims a buy button whose price is out of reach; it stays pressable, so its refusal still plays.
void ShowAffordable(Button* button, bool affordable);

}  // namespace GameHelper
