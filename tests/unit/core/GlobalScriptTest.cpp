/*
 * Checks that adding the component to a game object logs the local hour and minute at info level;
 * the virtual clock fixes the moment, so the expected text is fixed too.
 */
#include "core/GlobalScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "unit/platform/LogCapture.h"

TEST(GlobalScriptTest, WritesTheLocalTimeToTheLogWhenCreated) {
    Device::SetClock(std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 7, 4, 9, 5, 30)));
    {
        LogCapture log;
        GameObject::Create("Global")->AddComponent<GlobalScript>();

        // The game's log keeps info and above.
        EXPECT_EQ(log.Lines("info"), std::vector<std::string>{"09:05"});
    }
    // The scene is cleared while the virtual clock is still installed.
    SceneManager::Clear();
    Device::SetClock(std::make_unique<SystemClock>());
}
