/*
 * Picks where the default logger writes: a file beside the save at info level, or standard error
 * at warn level. Whatever fails while the file is set up leads to the second, so a missing log
 * never stops a command.
 */
#include "app/Logging.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <stdexcept>

#include "platform/KeyValueStore.h"

void InitLogging(const std::string& savePath, bool makeFolder) {
    std::filesystem::path save = savePath.empty() ? KeyValueStore::DefaultPath() : savePath;
    // A save named without a folder lies in the current one, and so does its log.
    std::filesystem::path folder = save.has_parent_path() ? save.parent_path() : std::filesystem::path(".");
    std::filesystem::path file = folder / "brickstorm.log";
    try {
        if (makeFolder) {
            std::filesystem::create_directories(file.parent_path());
        } else if (!std::filesystem::is_directory(file.parent_path())) {
            // Thrown only to reach the handler below, which switches to standard error.
            throw std::runtime_error("no folder for the log");
        }
        spdlog::set_default_logger(spdlog::basic_logger_mt("brickstorm", file.string()));
        spdlog::set_level(spdlog::level::info);
        // Lines below warn may wait in the buffer until a warning or worse flushes them.
        spdlog::flush_on(spdlog::level::warn);
    } catch (const std::exception&) {
        spdlog::set_default_logger(spdlog::stderr_color_mt("brickstorm"));
        spdlog::set_level(spdlog::level::warn);
    }
}
