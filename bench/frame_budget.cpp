// Frame times of the real window on a crowded field: 200 balls of every kind, 1000 shards, 300
// spark bursts kept alive and a full level of numbered bricks that outlast the run. Prints the
// median and the tail of the frame's work (ticks, frame, drawing with present, and the present
// alone) as JSON.
// Run it on a display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/frame_budget.
// Usage: frame_budget [FRAMES [field|box2d]]
#include <SDL.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/HeadlessBoot.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "core/AssetAddress.h"
#include "core/GameData.h"
#include "core/SceneName.h"
#include "core/SpriteSheet.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int32_t BALLS = 200;
constexpr int32_t SHARDS = 1000;
constexpr int32_t SPARKS = 300;
// Bricks strong enough to stand through the whole run.
constexpr int32_t STRONG_LEVEL = 999999;
constexpr int32_t WARM_UP_FRAMES = 60;
constexpr int32_t DEFAULT_FRAMES = 600;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

nlohmann::ordered_json Spread(const std::vector<double>& values) {
    return {{"median", Percentile(values, 0.5)},
            {"p90", Percentile(values, 0.9)},
            {"p99", Percentile(values, 0.99)},
            {"max", Percentile(values, 1.0)}};
}

}  // namespace

int main(int argc, char** argv) {
    int32_t frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_FRAMES;
    const PhysicsBackend backend =
        argc > 2 && std::string(argv[2]) == "box2d" ? PhysicsBackend::Box2D : PhysicsBackend::Field;
    Physics2D::Backend(backend);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "brickstorm_frame_budget.db";
    std::filesystem::remove(save);
    // The report alone goes to standard output.
    spdlog::set_default_logger(spdlog::stderr_color_mt("frame_budget"));
    spdlog::set_level(spdlog::level::warn);
    try {
        SDL_SetMainReady();
        SdlWindow window("Brickstorm frame budget", 540, 960);
        PrepareGame({save.string(), BRICKSTORM_TEST_ASSETS});
        RunBootSequence();

        // The crowded field: strong bricks and the balls come with a fresh battle scene.
        GameData::TheProfile().Level = STRONG_LEVEL;
        AddBallsOfEveryKind(BALLS);
        SceneManager::LoadNow(SceneName::Battle);
        GameLoop::RunStarts();
        MonoWorld* field = SceneManager::FindInScene<MonoWorld>();
        if (field == nullptr) {
            throw std::runtime_error("the battle scene has no field");
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-4.5f, 4.5f);
        std::uniform_real_distribution<float> along(-7.0f, 7.0f);
        uint32_t shardDraws = 7;

        SdlRenderer renderer(window.Renderer());
        renderer.Effects({SpriteSheet::GetSprite(AssetAddress::AllSheet, "Glow"),
                          SpriteSheet::GetSprite(AssetAddress::AllSheet, "Spark"),
                          SpriteSheet::GetSprite(AssetAddress::AllSheet, "White")});
        SdlInput input(window);
        SdlFrameLoop loop(window, renderer, input);
        // Shards and bursts do not last: they are topped up before every frame, outside its timing,
        // so the counts hold and the bench's own work is not measured.
        auto topUp = [&] {
            TopUpShards(*field, SHARDS, shardDraws);
            for (int32_t live = ObjectPool::LiveCount(*field->SparkSystemTemplate); live < SPARKS; ++live) {
                field->ImpactFx({across(random), along(random)}, MonoWorld::GOLD_BRICK_DUST);
            }
        };

        std::vector<double> total;
        std::vector<double> ticks;
        std::vector<double> draw;
        std::vector<double> present;
        int32_t drawCalls = 0;
        int32_t quads = 0;
        for (int32_t frame = 0; frame < WARM_UP_FRAMES + frames; ++frame) {
            topUp();
            if (!loop.RunFrame()) {
                break;
            }
            if (frame < WARM_UP_FRAMES) {
                continue;
            }
            const SdlFrameLoop::Timing& timing = loop.LastFrame();
            total.push_back(timing.totalMs);
            ticks.push_back(timing.tickMs);
            draw.push_back(timing.drawMs);
            present.push_back(timing.presentMs);
            drawCalls = std::max(drawCalls, renderer.LastStats().drawCalls);
            quads = std::max(quads, renderer.LastStats().quads);
        }
        if (total.empty()) {
            throw std::runtime_error("the window closed before any frame was measured");
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(window.Renderer(), &info);
        nlohmann::ordered_json report;
        report["renderer"] = info.name;
        report["physics"] = BackendName(backend);
        report["machine"] = MachineLoad();
        report["frames"] = total.size();
        report["balls"] = field->BallCount();
        report["bricks"] = field->BrickCount();
        report["shards"] = ObjectPool::LiveCount(*field->ShardTemplate);
        report["sparks"] = ObjectPool::LiveCount(*field->SparkSystemTemplate);
        report["frame_ms"] = Spread(total);
        report["tick_ms"] = Spread(ticks);
        report["draw_ms"] = Spread(draw);
        report["present_ms"] = Spread(present);
        report["max_draw_calls"] = drawCalls;
        report["max_quads"] = quads;
        report["texts_rendered"] = renderer.Texts().RenderCount();
        std::cout << report.dump(2) << '\n';
        ShutdownGame();
    } catch (const std::exception& e) {
        std::cerr << "frame_budget: " << e.what() << '\n';
        return 1;
    }
    std::filesystem::remove(save);
    return 0;
}
