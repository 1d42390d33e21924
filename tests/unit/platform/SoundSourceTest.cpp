/*
 * Drives SoundSource components through whole game frames and watches when they report playing.
 * The fixture loads two clips, puts a silent source on a fresh object and resets the game state
 * after each test, so that no object or sound carries over. Time passes only when a test runs
 * GameLoop::Frame, so clip lengths are measured in fixed steps. One test swaps the audio backend
 * for a recorder to see the calls a source makes, and puts the headless one back.
 */
#include "platform/SoundSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetSystem.h"
#include "platform/AudioBackend.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudio.h"
#include "ui/GameState.h"

namespace {

class SoundSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
        _ding = AssetSystem::LoadAsset("Ding", AssetKind::AudioClip);
        _laser = AssetSystem::LoadAsset("Laser", AssetKind::AudioClip);
        // Both loads are requested before this one Pump, and the handles are read only after it. A
        // clip that fails to load stops the setup here, before a test can use a null result.
        AssetSystem::Pump();
        ASSERT_TRUE(_ding.Succeeded() && _laser.Succeeded());
        _object = GameObject::Create("Track");
        _source = _object->AddComponent<SoundSource>();
        // Each test starts the source itself. Left on, this setting would let a source begin by
        // itself, as the automatic one does further down.
        _source->PlayOnAwake(false);
    }
    void TearDown() override { GameState::Reset(); }

    const AudioClip* Ding() const { return static_cast<const AudioClip*>(_ding.Result().get()); }
    const AudioClip* Laser() const { return static_cast<const AudioClip*>(_laser.Result().get()); }
    /// Frames of 0.02 s run until the source falls idle (at most limit).
    int32_t FramesUntilIdle(int32_t limit) {
        // The limit ends the loop for a source that never falls idle. A result equal to the limit
        // therefore does not prove that the source stopped.
        int32_t frames = 0;
        while (_source->IsPlaying() && frames < limit) {
            GameLoop::Frame(GameLoop::FIXED_DELTA);
            ++frames;
        }
        return frames;
    }

    AssetHandle _ding;
    AssetHandle _laser;
    GameObject* _object = nullptr;
    SoundSource* _source = nullptr;
};

TEST_F(SoundSourceTest, AClipPlaysForItsDurationInFramesAndPlayRestartsIt) {
    // A partly filled frame counts as a whole one: a clip of 0.05 s would take 2.5 steps of 0.02
    // s, so 3. The check below allows one frame more.
    const int32_t expected = static_cast<int32_t>(std::ceil(Ding()->Duration() / GameLoop::FIXED_DELTA));
    _source->Clip(Ding());
    _source->Play();
    EXPECT_TRUE(_source->IsPlaying());
    int32_t frames = FramesUntilIdle(1000);
    EXPECT_GE(frames, expected);
    EXPECT_LE(frames, expected + 1);
    EXPECT_FALSE(_source->IsPlaying());

    // Half the clip is played before the second Play. Had that call merely carried on, about half
    // the frames would remain and the last check would fail.
    _source->Play();
    for (int32_t i = 0; i < expected / 2; ++i) {
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
    _source->Play();  // from the beginning again: a full clip from here
    EXPECT_GE(FramesUntilIdle(1000), expected);
}

TEST_F(SoundSourceTest, ALoopingClipPlaysUntilStopped) {
    _source->Clip(Laser());
    _source->Loop(true);
    _source->Play();
    // The cast cuts off a part frame, and the added one carries the run past the third end: a 0.25
    // s clip gives 37.5, so 37 + 1 = 38 frames or 0.76 s.
    const int32_t threeClips = static_cast<int32_t>(3.0f * Laser()->Duration() / GameLoop::FIXED_DELTA) + 1;
    for (int32_t i = 0; i < threeClips; ++i) {
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
    EXPECT_TRUE(_source->IsPlaying());
    _source->Stop();
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(SoundSourceTest, WithoutAClipASourceIsIdleAtOnceLoopingOrNot) {
    for (bool loop : {false, true}) {
        _source->Clip(nullptr);
        _source->Loop(loop);
        _source->Play();
        EXPECT_FALSE(_source->IsPlaying()) << "loop " << loop;
    }
}

TEST_F(SoundSourceTest, OnlyAnActiveEnabledSourcePlaysAndSwitchingItOffOrChangingTheClipStopsIt) {
    _source->Clip(Laser());
    // With looping on, the clip cannot run out by itself, so idleness below comes from the switch
    // or the clip change.
    _source->Loop(true);
    _object->SetActive(false);
    _source->Play();
    EXPECT_FALSE(_source->IsPlaying());

    _object->SetActive(true);
    _source->Play();
    EXPECT_TRUE(_source->IsPlaying());
    _source->enabled(false);
    EXPECT_FALSE(_source->IsPlaying());

    _source->enabled(true);
    _source->Play();
    _source->Clip(Laser());  // same clip: keeps playing
    EXPECT_TRUE(_source->IsPlaying());
    _source->Clip(Ding());
    EXPECT_FALSE(_source->IsPlaying());
}

TEST_F(SoundSourceTest, PlayOnAwakeStartsTheClipWhenTheBuiltObjectComesToLife) {
    SoundSource* automatic = nullptr;
    SoundSource* manual = nullptr;
    {
        // Objects made while the scope is open do not start their sound yet. That leaves time to
        // set the clip and PlayOnAwake after AddComponent; the closing brace brings them to life.
        BuildScope build;
        automatic = GameObject::Create("Automatic")->AddComponent<SoundSource>();
        automatic->Clip(Ding());
        manual = GameObject::Create("Manual")->AddComponent<SoundSource>();
        manual->Clip(Ding());
        manual->PlayOnAwake(false);
        EXPECT_FALSE(automatic->IsPlaying());
    }
    EXPECT_TRUE(automatic->IsPlaying());
    EXPECT_FALSE(manual->IsPlaying());
}

/// Records what reaches the seam, as a mixer front end would see it.
class RecordingBackend final : public AudioBackend {
  public:
    // Only a reference is kept, so the vector must outlive the backend.
    explicit RecordingBackend(std::vector<std::string>& calls) : _calls(calls) {}
    void Play(const SoundSource& source) override { Log("Play", source); }
    void Stop(const SoundSource& source) override { Log("Stop", source); }
    bool IsPlaying(const SoundSource&) const override { return false; }
    void VolumeChanged(const SoundSource& source) override { Log("Volume", source); }

  private:
    void Log(const char* call, const SoundSource& source) {
        // The volume is logged in tenths, cut to a whole number: 0.5 becomes 5 and full volume 10.
        _calls.push_back(std::string(call) + " " + std::to_string(static_cast<int>(source.Volume() * 10)));
    }
    std::vector<std::string>& _calls;
};

TEST_F(SoundSourceTest, TheBackendInUseHearsPlaysVolumeChangesAndTheEndOfASource) {
    std::vector<std::string> calls;
    _source->Clip(Ding());
    AudioBackend::Use(std::make_unique<RecordingBackend>(calls));
    _source->Play();
    _source->Volume(0.5f);
    // A volume above the range arrives as full volume: the entry reads 10, not 30.
    _source->Volume(3.0f);
    GameObject::Destroy(_object);
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    // The recorder is replaced before the local vector goes out of scope, as it writes into that
    // vector.
    AudioBackend::Use(std::make_unique<HeadlessAudio>());
    EXPECT_EQ(calls, (std::vector<std::string>{"Play 10", "Volume 5", "Volume 10", "Stop 10", "Stop 10"}));
}

}  // namespace
