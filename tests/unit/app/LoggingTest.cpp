/*
 * Checks that a save name without a folder puts brickstorm.log in the current folder, using a
 * temporary one named after the process id.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Logging.h"

namespace {

TEST(LoggingTest, ASaveNamedWithoutAFolderLogsBesideItInTheCurrentFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brickstorm-logging-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const auto previous = spdlog::default_logger();
    InitLogging("s.db");
    spdlog::warn("a line for the log file");
    spdlog::default_logger()->flush();
    // The earlier logger becomes the default again before "brickstorm" is dropped, so later tests
    // log as before and the name is free.
    spdlog::set_default_logger(previous);
    spdlog::drop("brickstorm");
    fs::current_path(before);

    std::ifstream in(dir / "brickstorm.log");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("a line for the log file"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
