// The mixer backend on SDL's dummy audio driver, which plays into nothing at the real rate.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/Asset.h"
#include "platform/AssetSystem.h"
#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SoundSource.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "ui/GameState.h"

namespace {

constexpr std::chrono::seconds MIXER_DEADLINE{20};

class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto backend = SdlAudioBackend::Open();
        ASSERT_NE(backend, nullptr) << "the dummy driver always opens";
        AudioBackend::Use(std::move(backend));
        AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
        _clip = AssetSystem::LoadAsset("Ding", AssetKind::AudioClip);
        AssetSystem::Pump();
        ASSERT_TRUE(_clip.Succeeded()) << _clip.Error();
    }
    void TearDown() override {
        GameState::Reset();
        AudioBackend::Use(std::make_unique<HeadlessAudio>());
    }

    const AudioClip* Clip() const { return static_cast<const AudioClip*>(_clip.Result().get()); }
    SoundSource* MakeSource(const char* name) const {
        auto* source = GameObject::Create(name)->AddComponent<SoundSource>();
        source->PlayOnAwake(false);
        source->Clip(Clip());
        return source;
    }
    /// Polls until done() holds or a generous deadline passes: the mixer's thread plays at the
    /// real rate but may fall behind on a loaded machine. True if done() held.
    template <class Done>
    static bool WaitUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + MIXER_DEADLINE;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    AssetHandle _clip;
};

TEST_F(SdlAudioBackendTest, AClipPlaysUntilItEndsOrIsStopped) {
    SoundSource* source = MakeSource("Track");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(WaitUntil([&] { return !source->IsPlaying(); }))
        << "a clip of " << Clip()->Duration() << " s never ends";
}

TEST_F(SdlAudioBackendTest, ALoopingClipPlaysOnPastItsLength) {
    SoundSource* looping = MakeSource("Laser");
    looping->Loop(true);
    SoundSource* once = MakeSource("Track");
    looping->Play();
    once->Play();
    // Both started together; the mixer plays them at one pace, however slowly it runs.
    ASSERT_TRUE(WaitUntil([&] { return !once->IsPlaying(); }));
    SoundSource* again = MakeSource("Again");
    again->Play();
    ASSERT_TRUE(WaitUntil([&] { return !again->IsPlaying(); }));
    EXPECT_TRUE(looping->IsPlaying()) << "two lengths of the clip later";
}

TEST_F(SdlAudioBackendTest, EverySourceHasAChannelOfItsOwnSoNoneCutsAnotherOff) {
    std::vector<SoundSource*> sources;
    // More than the channels made at the start: the mixer grows.
    for (int32_t i = 0; i < SdlAudioBackend::INITIAL_CHANNELS + 3; ++i) {
        sources.push_back(MakeSource("Track"));
        sources.back()->Loop(true);
        sources.back()->Play();
    }
    for (SoundSource* source : sources) {
        EXPECT_TRUE(source->IsPlaying());
    }
    sources.front()->Stop();
    EXPECT_FALSE(sources.front()->IsPlaying());
    EXPECT_TRUE(sources.back()->IsPlaying());
}

TEST_F(SdlAudioBackendTest, ASourceWithoutAClipIsSilenceAndIdleAtOnce) {
    SoundSource* source = MakeSource("Empty");
    source->Clip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
