/*
 * Checks how sounds are shared out over a fixed set of tracks. InitSoundTracks gathers the sources
 * below a root object, and LoadSound then picks an idle track or, when none is idle, takes over
 * the one with the lowest priority if the new request ranks strictly higher. The manager is a
 * single shared instance, so the fixture gives it fresh tracks before each test. Frames are run by
 * hand, which makes the moment a clip ends predictable.
 */
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/AssetLabel.h"
#include "core/AssetManager.h"
#include "core/GameData.h"
#include "core/SoundName.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SoundSource.h"
#include "ui/GameState.h"

namespace {

/// Three tracks as a scene would place them: one on the root, two on children, one of which
/// sits deeper than the other; the real built sounds in the cache.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
        AssetManager::ClearAsset();
        AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
        AssetSystem::Pump();
        // LoadSound refuses everything while sound is off, and one test here switches it off, so
        // each test starts by turning it on.
        GameData::TheOptions().SoundEnabled = true;

        _root = GameObject::Create("SoundTracks");
        GameObject* group = GameObject::Create("Group", _root);
        _tracks.push_back(_root->AddComponent<SoundSource>());
        // Inner sits one level deeper than Second but comes earlier in a depth-first walk. A walk
        // level by level would give root, Second, Inner, so the expected order tells the two
        // apart.
        _tracks.push_back(GameObject::Create("Inner", group)->AddComponent<SoundSource>());
        _tracks.push_back(GameObject::Create("Second", _root)->AddComponent<SoundSource>());
        // Values unlike the expected 1.0 and 0, so that the reset done by InitSoundTracks can be
        // seen.
        for (SoundSource* track : _tracks) {
            track->Volume(0.3f);
            track->Priority(7);
        }
        // Has to come after the sources are attached, because this call collects them.
        AudioManager::Instance().InitSoundTracks(_root);
    }
    void TearDown() override {
        GameState::Reset();
        AssetManager::ClearAsset();
    }
    static AudioManager& Audio() { return AudioManager::Instance(); }
    static const AudioClip* Clip(const char* name) { return AssetManager::GetAsset<AudioClip>(name); }
    void RunFrames(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            GameLoop::Frame(GameLoop::FIXED_DELTA);
        }
    }

    GameObject* _root = nullptr;
    std::vector<SoundSource*> _tracks;
};

TEST_F(AudioManagerTest, TracksAreTheRootsSourcesInChildOrderResetToPlayNothingAtVolumeOneAndPriorityZero) {
    // Depth first: the root, then Group's child, then Second.
    EXPECT_EQ(Audio().SoundTracks(), _tracks);
    for (SoundSource* track : Audio().SoundTracks()) {
        EXPECT_FALSE(track->PlayOnAwake());
        EXPECT_FLOAT_EQ(track->Volume(), 1.0f);
        EXPECT_EQ(track->Priority(), 0);
    }
}

TEST_F(AudioManagerTest, WithThreeTracksBusyAt128ALowerRequestFailsAndAHigherOneTakesTheFirst) {
    // Looping sounds keep the tracks busy, so the requests below are decided by priority alone.
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Audio().LoadSound(SoundName::Laser, true, 1.0f, 128));
    }
    EXPECT_EQ(Audio().GetIdleTrack(), nullptr);
    EXPECT_FALSE(Audio().LoadSound(SoundName::Ding, false, 0.5f, 100));
    EXPECT_FALSE(Audio().LoadSound(SoundName::Ding));  // equal priority never interrupts
    EXPECT_EQ(_tracks[0]->Clip(), Clip(SoundName::Laser));

    // The three tracks tie at 128, and 129 beats them. The first of the equals is taken and
    // receives the clip, volume, loop flag and priority of the new request, while the second plays
    // on.
    EXPECT_TRUE(Audio().LoadSound(SoundName::Ding, false, 0.5f, 129));
    EXPECT_EQ(_tracks[0]->Clip(), Clip(SoundName::Ding));
    EXPECT_EQ(_tracks[0]->Priority(), 129);
    EXPECT_FLOAT_EQ(_tracks[0]->Volume(), 0.5f);
    EXPECT_FALSE(_tracks[0]->Loop());
    EXPECT_TRUE(_tracks[0]->IsPlaying());
    EXPECT_EQ(_tracks[1]->Clip(), Clip(SoundName::Laser));
}

TEST_F(AudioManagerTest, TheLowestPriorityTrackIsTheFirstOfEqualsAndOnlyAStrictlySmallerOneReplacesIt) {
    struct Case {
        std::array<int32_t, 3> priorities;
        size_t lowest;
    };
    // With {9, 5, 5} track 1 replaces track 0 because 5 is below 9, and track 2 does not replace
    // track 1 because 5 is not below 5. With {3, 4, 3} the first 3 stays for the same reason.
    const Case cases[] = {{{5, 5, 5}, 0}, {{9, 5, 5}, 1}, {{9, 5, 4}, 2}, {{3, 4, 3}, 0}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i) {
            _tracks[i]->Priority(c.priorities[i]);
        }
        EXPECT_EQ(Audio().GetLowestPriorityTrack(), _tracks[c.lowest]);
    }
    // A null root leaves the manager without tracks. The lookup then gives null and LoadSound
    // reports failure.
    Audio().InitSoundTracks(nullptr);
    EXPECT_EQ(Audio().GetLowestPriorityTrack(), nullptr);
    EXPECT_FALSE(Audio().LoadSound(SoundName::Ding));
}

TEST_F(AudioManagerTest, ATrackFreesOnceItsClipHasPlayedForItsDurationOfFrames) {
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Audio().LoadSound(SoundName::Ding));
    }
    EXPECT_FALSE(Audio().LoadSound(SoundName::UI_Click, false, 1.0f, 100));
    // Rounded up because a clip ends within a frame: one lasting 10.4 steps is still playing after
    // 10 frames and done after 11.
    const int32_t frames =
        static_cast<int32_t>(std::ceil(Clip(SoundName::Ding)->Duration() / GameLoop::FIXED_DELTA));
    RunFrames(frames - 1);
    EXPECT_EQ(Audio().GetIdleTrack(), nullptr);
    // Goes one frame beyond the computed count, so the check does not depend on the exact frame in
    // which the track is released.
    RunFrames(2);
    SoundSource* idle = Audio().GetIdleTrack();
    EXPECT_EQ(idle, _tracks[0]);
    // The priority has fallen back to 0 along with the track becoming idle, and the request at 100
    // that was refused above now succeeds.
    EXPECT_EQ(idle->Priority(), 0);
    EXPECT_TRUE(Audio().LoadSound(SoundName::UI_Click, false, 1.0f, 100));
    EXPECT_EQ(_tracks[0]->Clip(), Clip(SoundName::UI_Click));
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlays) {
    GameData::TheOptions().SoundEnabled = false;
    EXPECT_FALSE(Audio().LoadSound(SoundName::Ding));
    // Even a priority far above the others does not get past the option. The null clips below show
    // that the tracks were not touched.
    EXPECT_FALSE(Audio().LoadSound(SoundName::Laser, true, 1.0f, 1000));
    for (SoundSource* track : _tracks) {
        EXPECT_FALSE(track->IsPlaying());
        EXPECT_EQ(track->Clip(), nullptr);
    }
}

TEST_F(AudioManagerTest, ASoundWithNoCachedClipStartsATrackOfSilenceThatIsIdleAtOnce) {
    // True means that a track was assigned, not that anything can be heard. The track takes the
    // priority of 128 but has no clip, so it does not count as playing and can be handed out again
    // at once.
    EXPECT_TRUE(Audio().LoadSound("NoSuchSound", true, 1.0f, 128));
    EXPECT_EQ(_tracks[0]->Clip(), nullptr);
    EXPECT_EQ(_tracks[0]->Priority(), 128);
    EXPECT_FALSE(_tracks[0]->IsPlaying());
    EXPECT_EQ(Audio().GetIdleTrack(), _tracks[0]);
}

TEST_F(AudioManagerTest, StopAllSoundSilencesEveryTrack) {
    for (int32_t i = 0; i < 3; ++i) {
        // Looping sounds do not end by themselves, so silence afterwards can be put down to
        // StopAllSound.
        Audio().LoadSound(SoundName::Laser, true, 1.0f, 128);
    }
    Audio().StopAllSound();
    for (SoundSource* track : _tracks) {
        EXPECT_FALSE(track->IsPlaying());
    }
}

}  // namespace
