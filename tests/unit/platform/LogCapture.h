#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

/// Routes the default logger into memory for the life of the object, so a test can read what
/// was logged.
class LogCapture {
  public:
    LogCapture()
        : _previous(spdlog::default_logger()),
          _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        _sink->set_pattern("%l: %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", _sink));
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line logged at error level, without the level prefix.
    std::vector<std::string> Errors() const { return Lines("error"); }

    /// Every line logged at level ("info", "warning", "error" …), without the level prefix.
    std::vector<std::string> Lines(const std::string& level) const {
        std::string prefix = level + ": ";
        std::vector<std::string> lines;
        for (const std::string& line : _sink->last_formatted()) {
            if (line.rfind(prefix, 0) == 0) {
                std::string text = line.substr(prefix.size());
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                    text.pop_back();
                }
                lines.push_back(text);
            }
        }
        return lines;
    }

  private:
    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};
