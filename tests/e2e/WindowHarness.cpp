/*
 * Starts the game as a separate process for end-to-end tests and reads back what it leaves: exit
 * code, log, save database and PNG images. WindowTest gives each test a scratch folder whose paths
 * go to RunGame or Child, and ReadFile, StoredValue, SavedProfile and Png turn files into values
 * to compare. Child owns one forked process and keeps its wait status, so the process is reaped
 * once, and killed first if nobody waited for it.
 */
#include "WindowHarness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WindowTest::SetUp() {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; scripts/test runs these under xvfb-run";
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have slashes in their names, which would nest folders: "Suite/Case/0"
    // becomes "Suite_Case_0".
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    _dir =
        std::filesystem::temp_directory_path() / ("brickstorm_e2e_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
}

void WindowTest::TearDown() {
    // GoogleTest calls TearDown after a skipped SetUp too, and then the folder was never named.
    if (!_dir.empty()) {
        std::filesystem::remove_all(_dir);
    }
}

std::filesystem::path WindowTest::WriteScript(const std::string& text) const {
    std::filesystem::path path = _dir / "script.txt";
    std::ofstream(path) << text;
    return path;
}

std::string GameBinary() {
    return std::string(BRICKSTORM_BINARY_DIR) + "/brickstorm";
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

Child::Child(const std::vector<std::string>& command, const std::filesystem::path& stderrFile,
             const std::vector<std::string>& environment) {
    _pid = fork();
    if (_pid == 0) {
        int fd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDERR_FILENO);
            dup2(fd, STDOUT_FILENO);
            close(fd);
        }
        // putenv keeps the pointer, not a copy. The strings live in the forked child's memory
        // until execv replaces it, and the parent's environment stays as it was.
        for (const std::string& entry : environment) {
            putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        // execv needs the null end marker and does not search PATH, so the first word must be a
        // path.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, whose Wait then returns 127.
        _exit(127);
    }
    // A throwing constructor runs no destructor, so kill is never called with pid -1, which would
    // signal every process in reach.
    if (_pid < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
}

Child::~Child() {
    // Once reaped, the pid may belong to another process, so only a child not yet waited for is
    // killed.
    if (!_status) {
        kill(_pid, SIGKILL);
        Wait();
    }
}

void Child::Signal(int signal) const {
    kill(_pid, signal);
}

int Child::Wait() {
    if (!_status) {
        int status = 0;
        waitpid(_pid, &status, 0);
        _status = status;
    }
    if (WIFEXITED(*_status)) {
        return WEXITSTATUS(*_status);
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    return 128 + (WIFSIGNALED(*_status) ? WTERMSIG(*_status) : 0);
}

int RunGame(const std::vector<std::string>& args, const std::filesystem::path& stderrFile,
            const std::vector<std::string>& environment) {
    std::vector<std::string> command{GameBinary()};
    command.insert(command.end(), args.begin(), args.end());
    Child child(command, stderrFile, environment);
    return child.Wait();
}

std::string Shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
            output += buffer.data();
        }
        pclose(pipe);
    }
    // Strips all trailing breaks, not just one: "a\r\n\n" becomes "a". Inner breaks stay.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

std::optional<std::string> StoredValue(const std::filesystem::path& save, const std::string& key,
                                       bool writable) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    // Neither mode creates a file, so a missing save fails to open and yields nothing.
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(save.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the
    // branch. The statement is finalized before it, or the close would be refused.
    sqlite3_close(db);
    return value;
}

nlohmann::json SavedProfile(const std::filesystem::path& save) {
    auto text = StoredValue(save, "Archive_Profile");
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// Sum of the channel differences: (255, 0, 0) to (0, 255, 0) is 510.
int32_t Rgb::DistanceTo(Rgb other) const {
    return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
}

Png::Png(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        throw std::runtime_error("cannot convert " + path.string());
    }
    _width = rgb->w;
    _height = rgb->h;
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 3);
    for (int32_t y = 0; y < _height; ++y) {
        // A surface row can end in padding, so rows are found by pitch but stored without gaps, as
        // At expects.
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch;
        std::copy(row, row + static_cast<ptrdiff_t>(_width) * 3,
                  _pixels.begin() + static_cast<ptrdiff_t>(y) * _width * 3);
    }
    SDL_FreeSurface(rgb);
}

Rgb Png::At(int32_t x, int32_t y) const {
    size_t index = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 3;
    return {_pixels[index], _pixels[index + 1], _pixels[index + 2]};
}

}  // namespace e2e
