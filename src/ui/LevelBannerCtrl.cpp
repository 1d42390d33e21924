#include "ui/LevelBannerCtrl.h"

#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/Notification.h"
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
    NotificationCenter::Instance().AddSubscriber(this);
}

void LevelBannerCtrl::OnDestroy() {
    NotificationCenter::Instance().RemoveSubscriber(this);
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

std::vector<NotificationId> LevelBannerCtrl::AttentionList() {
    namespace N = NotificationName;
    return {N::NotifyFinishLevel, N::NotifyStartLevel, N::NotifyCreateBoss, N::NotifyDestroyBoss};
}

void LevelBannerCtrl::Notify(const Notification& notification) {
    namespace N = NotificationName;
    switch (notification.id) {
        case N::NotifyFinishLevel:
            _levelFinished = true;
            break;
        case N::NotifyStartLevel:
            if (_levelFinished) {
                _levelFinished = false;
                Show(TextFormat::Format(LocalText::LEVEL_N(), GameData::TheProfile.Level));
            }
            break;
        case N::NotifyCreateBoss:
            Show(TextFormat::Format(TableDataManager::GetText(BOSS_ARRIVES_KEY),
                                    notification.Data(N::NotifyCreateBoss).Name()));
            break;
        case N::NotifyDestroyBoss:
            if (notification.Data(N::NotifyDestroyBoss)) {
                Show(TableDataManager::GetText(BOSS_BEATEN_KEY));
            }
            break;
        default:
            break;
    }
}
