/*
 * Plays one title plate in answer to bus messages about levels, bosses and a reborn. Requests
 * enter through ShowNews and ShowLevel, which either call Play at once or leave something waiting;
 * PlayWaiting picks that up when a banner completes or from Update. _showing says what holds the
 * plate and decides between those paths. News outranks a level: it replaces a level banner on
 * screen and goes first when both wait.
 */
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
            ShowLevel();
        }
    });
    bus.Subscribe(N::NotifyCreateBoss, this, [this](const BossTableData& row) {
        ShowNews(TextFormat::Format(TableDataManager::GetText(BOSS_ARRIVES_KEY), row.Name()));
    });
    bus.Subscribe(N::NotifyDestroyBoss, this, [this](bool defeated) {
        if (defeated) {
            ShowNews(TableDataManager::GetText(BOSS_BEATEN_KEY));
        }
    });
    // The run starts over at level 1: an old level's banner or news is not for it.
    bus.Subscribe(N::NotifyReborn, this, [this] { Clear(); });
}

void LevelBannerCtrl::OnDestroy() {
    NotificationCenter::Instance().Unsubscribe(this);
}

void LevelBannerCtrl::Update(float dt) {
    _sinceLevel += dt;
    // No banner is ending here to call PlayWaiting, so this starts a level banner held back only
    // by the gap: one begun at 0 s is over at 1.6 s, and a level started at 2 s shows once
    // _sinceLevel reaches 4.
    if (_showing == Showing::Nothing && _levelWaiting) {
        PlayWaiting();
    }
}

void LevelBannerCtrl::ShowNews(const std::string& text) {
    if (_showing == Showing::News) {
        _waitingNews.push_back(text);
        return;
    }
    Play(text, Showing::News);
}

void LevelBannerCtrl::ShowLevel() {
    const std::string text = TextFormat::Format(LocalText::LEVEL_N(), GameData::TheProfile().Level);
    if (_showing == Showing::Level) {
        // Keeps up with the levels without starting over, so it still goes in its time.
        Title->Value(text);
        return;
    }
    if (_showing != Showing::Nothing || _sinceLevel < LEVEL_GAP) {
        // Only a flag waits, not the text: the level is read again at play time, so several levels
        // passed meanwhile give one banner with the latest number.
        _levelWaiting = true;
        return;
    }
    Play(text, Showing::Level);
}

void LevelBannerCtrl::Play(const std::string& text, Showing kind) {
    if (Plate == nullptr || Title == nullptr) {
        return;
    }
    GameObject* plate = Plate;
    // The old sequence has to go first, or its completion would hide the plate in the middle of
    // the new banner.
    TweenManager::Kill(plate);
    _showing = kind;
    if (kind == Showing::Level) {
        _levelWaiting = false;
        _sinceLevel = 0.0f;
    }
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
        // Keeps the same total without a group: 0.25 + 0.9 + 0.45 = 1.6 s.
        sequence.AppendInterval(HOLD_DURATION + FADE_DURATION);
    }
    sequence.OnComplete([this, plate] {
        plate->SetActive(false);
        // Must be reset before PlayWaiting, or ShowLevel would take the ended banner as still
        // showing and not play.
        _showing = Showing::Nothing;
        PlayWaiting();
    });
}

void LevelBannerCtrl::PlayWaiting() {
    if (!_waitingNews.empty()) {
        // A copy, since erase invalidates a reference to the front element.
        const std::string next = _waitingNews.front();
        _waitingNews.erase(_waitingNews.begin());
        Play(next, Showing::News);
    } else if (_levelWaiting) {
        ShowLevel();
    }
}

void LevelBannerCtrl::Clear() {
    if (Plate != nullptr) {
        TweenManager::Kill(Plate);
        Plate->SetActive(false);
    }
    _showing = Showing::Nothing;
    _waitingNews.clear();
    _levelWaiting = false;
    _levelFinished = false;
}
