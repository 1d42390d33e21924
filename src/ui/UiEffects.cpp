/*
 * Small visual and sound effects shared by the pages: the unlock highlight, flying coins, floating
 * tips and the colours that show whether a price can be paid. The functions keep no state of their
 * own; objects they create are handed to their controllers or to tweens. ShowRefusal builds on
 * ShowFloatingTip and adds the error sound, and the two affordability functions serve a cost bar
 * and its button.
 */
#include "ui/UiEffects.h"

#include <algorithm>
#include <cmath>

#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/CC.h"
#include "core/ObjectName.h"
#include "core/RandomX.h"
#include "core/SoundName.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"
#include "ui/FeaturePromptCtrl.h"
#include "ui/FloatingTipsCtrl.h"

namespace GameHelper {

void PlayFeaturePrompt(RectTransform* target) {
    if (GameObject* prompt = AssetManager::Instantiate(ObjectName::FeaturePrompt)) {
        if (auto* ctrl = prompt->GetComponent<FeaturePromptCtrl>()) {
            ctrl->Init(target);
        }
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Unlock);
}

void AbsorbingCoins(Vector3 start, Vector3 end, int32_t number) {
    GameObject* master = AssetManager::Instantiate(ObjectName::Coin);
    if (master == nullptr) {
        return;
    }
    master->Position(start);
    RandomX rand;
    int32_t count = std::min(number, MAX_FLYING_COINS);
    for (int32_t i = 0; i < count; ++i) {
        // Distance in hundredths of a unit, angle in degrees and duration in milliseconds. For r =
        // 150, a = 90 and d = 750 the coin moves 1.5 units straight up in 0.75 seconds.
        float r = static_cast<float>(rand.Range(100, 200));
        float a = static_cast<float>(rand.Range(0, 360));
        float d = static_cast<float>(rand.Range(500, 1000));
        GameObject* coin = AssetManager::Instantiate(ObjectName::Coin);
        coin->Position(start);
        Vector3 scatter =
            start + Vector3(r / 100.0f * std::cos(a * DEG2RAD), r / 100.0f * std::sin(a * DEG2RAD), 0.0f);
        // The random first leg staggers the arrivals, since the second takes the same time for
        // every copy. Each copy is destroyed when its own sequence completes.
        TweenManager::CreateSequence(coin)
            .Append(TweenManager::Move(coin, scatter, d / 1000.0f).SetEase(Ease::OutCubic))
            .Append(TweenManager::Move(coin, end, COIN_FLIGHT_SECONDS))
            .OnComplete([coin] { GameObject::Destroy(coin); });
    }
    // The master only times the sound: hidden, it drifts for a second.
    if (auto* render = master->GetComponent<SpriteRenderer>()) {
        render->Color(Colors::Clear);
    }
    // Where the master moves to does not matter; only the duration and the completion callback do.
    TweenManager::Move(master, Vector3(), COIN_SOUND_DELAY).OnComplete([master] {
        AudioManager::Instance().LoadSound(SoundName::UI_Digital);
        GameObject::Destroy(master);
    });
}

FloatingTipsCtrl* ShowFloatingTip(GameObject* caller, const std::string& text) {
    GameObject* tip = AssetManager::Instantiate(ObjectName::FloatingTips);
    if (tip == nullptr) {
        return nullptr;
    }
    GameObject* root = caller->Root();
    // One tip at a time: a new one takes the place of any still rising, so two never overlap.
    for (const auto& child : root->Children()) {
        if (child->GetComponent<FloatingTipsCtrl>() != nullptr) {
            GameObject::Destroy(child.get());
        }
    }
    // Attached after the sweep above, which would otherwise destroy the new tip along with the old
    // ones.
    tip->SetParent(root, false);
    auto* ctrl = tip->GetComponent<FloatingTipsCtrl>();
    if (ctrl != nullptr) {
        ctrl->Init(text, TIP_START);
    }
    return ctrl;
}

void ShowRefusal(GameObject* caller, const std::string& text) {
    ShowFloatingTip(caller, text);
    AudioManager::Instance().LoadSound(SoundName::UI_Error);
}

void SetAffordability(Image& bar, int64_t held, int64_t price) {
    // With held at 0 or more, this branch implies a price above 0, so the division never has a
    // zero divisor. Holding 30 of 120 fills the bar to 0.25.
    if (held < price) {
        bar.FillAmount(static_cast<float>(held) / static_cast<float>(price));
        bar.Color(CC::COST_LACK);
    } else {
        bar.FillAmount(1.0f);
        bar.Color(CC::COST_FULL);
    }
}

void ShowAffordable(Button* button, bool affordable) {
    if (button == nullptr) {
        return;
    }
    // The cast relies on Drawn returning an Image when asked for Drawable::Image; a null result
    // leaves the button's colour alone.
    if (auto* image = static_cast<Image*>(button->gameObject()->Drawn(Drawable::Image))) {
        image->Color(affordable ? Colors::White : CC::UNAFFORDABLE);
    }
}

}  // namespace GameHelper
