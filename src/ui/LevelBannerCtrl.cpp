#include "ui/LevelBannerCtrl.h"

#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/TableDataManager.h"
#include "core/TextFormat.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "platform/UiTween.h"

void LevelBannerCtrl::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifyFinishLevel, this, [this] { _levelFinished = true; });
    bus.Subscribe(N::NotifyStartLevel, this, [this] {
        if (_levelFinished) {
            _levelFinished = false;
            Show(TextFormat::Format(LocalText::LEVEL_N(), GameData::TheProfile.Level));
        }
    });
    bus.Subscribe(N::NotifyCreateBoss, this, [this](const BossTableData& row) {
        Show(TextFormat::Format(TableDataManager::GetText(BOSS_ARRIVES_KEY), row.Name()));
    });
    bus.Subscribe(N::NotifyDestroyBoss, this, [this](bool defeated) {
        if (defeated) {
            Show(TableDataManager::GetText(BOSS_BEATEN_KEY));
        }
    });
}

void LevelBannerCtrl::OnDestroy() {
    NotificationCenter::Instance().Unsubscribe(this);
}

void LevelBannerCtrl::Show(const std::string& text) {
    if (Plate == nullptr || Title == nullptr) {
        return;
    }
    GameObject* plate = Plate;
    TweenManager::Kill(plate);
    Title->Value(text);
    plate->LocalScale({START_SCALE, START_SCALE, 1.0f});
    plate->SetActive(true);
    Sequence sequence = TweenManager::CreateSequence(plate);
    sequence.Append(TweenManager::Scale(plate, {1.0f, 1.0f, 1.0f}, GROW_DURATION).SetEase(Ease::OutBack));
    if (Group != nullptr) {
        Group->Alpha(0.0f);
        sequence.Join(UiTween::Fade(Group, 1.0f, GROW_DURATION));
        sequence.AppendInterval(HOLD_DURATION).Append(UiTween::Fade(Group, 0.0f, FADE_DURATION));
    } else {
        sequence.AppendInterval(HOLD_DURATION + FADE_DURATION);
    }
    sequence.OnComplete([plate] { plate->SetActive(false); });
}
