#include "BenchGame.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"

void ResetGame(int32_t seed, PhysicsBackend backend) {
    static bool tablesLoaded = false;
    if (!tablesLoaded) {
        std::ifstream file(std::string(BRICKSTORM_TEST_ASSETS) + "/AllTables.bytes", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        TableDataManager::Parse(bytes);
        tablesLoaded = true;
    }
    SceneManager::Clear();
    TweenManager::Clear();
    Physics2D::Backend(backend);
    GameData::TheProfile = Profile();
    GameData::DefaultSkill();
    World::CreateWorld();
    World::Random = RandomX(seed);
}

void AddBallsOfEveryKind(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        GameData::TheProfile.Launchers.at(World::NORMAL_BALL_ENTRY + i % World::BALL_ENTRY_COUNT).Count += 1;
    }
}

const char* BackendName(PhysicsBackend backend) {
    return backend == PhysicsBackend::Field ? "field" : "box2d";
}

std::string MachineLoad() {
    std::ifstream file("/proc/loadavg");
    double one = 0;
    double five = 0;
    double fifteen = 0;
    file >> one >> five >> fifteen;
    char text[96];
    std::snprintf(text, sizeof text, "load %.2f %.2f %.2f on %u processors", one, five, fifteen,
                  std::thread::hardware_concurrency());
    return text;
}
