#include "platform/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr const char* MEMORY = ":memory:";
constexpr int BUSY_TIMEOUT_MS = 1000;

/// Closes a statement on every path out of a scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(fmt::format("save store: {}", sqlite3_errmsg(db)));
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_stmt* Get() { return _stmt; }

  private:
    sqlite3_stmt* _stmt = nullptr;
};

void Run(sqlite3* db, const char* sql, const std::string& what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error(fmt::format("save store {}: {}", what, reason));
    }
}

}  // namespace

KeyValueStore& KeyValueStore::Instance() {
    static KeyValueStore instance;
    return instance;
}

KeyValueStore::KeyValueStore() : _db(OpenDatabase(MEMORY)), _path(MEMORY) {}

KeyValueStore::~KeyValueStore() {
    sqlite3_close(_db);
}

sqlite3* KeyValueStore::OpenDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw std::runtime_error(fmt::format("cannot open the save store {}: {}", path, reason));
    }
    // Another copy of the game writing at the same moment is waited for, not taken as a fault.
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    try {
        // SQLite opens lazily; reading the schema is what shows a file is not a database.
        Run(db, "SELECT count(*) FROM sqlite_master", path);
        Run(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", path);
    } catch (const std::runtime_error&) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void KeyValueStore::Open(const std::string& path) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw std::runtime_error(
                fmt::format("cannot create the folder of the save store {}: {}", path, error.message()));
        }
    }
    sqlite3* db = OpenDatabase(path);
    sqlite3_close(_db);
    _db = db;
    _path = path;
}

void KeyValueStore::Close() {
    sqlite3* db = OpenDatabase(MEMORY);
    sqlite3_close(_db);
    _db = db;
    _path = MEMORY;
}

void KeyValueStore::Execute(const char* sql, const std::string* first, const std::string* second) {
    Statement statement(_db, sql);
    if (first != nullptr) {
        statement.Bind(1, *first);
    }
    if (second != nullptr) {
        statement.Bind(2, *second);
    }
    if (sqlite3_step(statement.Get()) != SQLITE_DONE) {
        throw std::runtime_error(fmt::format("save store {}: {}", _path, sqlite3_errmsg(_db)));
    }
}

bool KeyValueStore::HasKey(const std::string& key) {
    Statement statement(_db, "SELECT 1 FROM kv WHERE key = ?1");
    statement.Bind(1, key);
    return Step(statement.Get()) == SQLITE_ROW;
}

std::string KeyValueStore::GetString(const std::string& key) {
    Statement statement(_db, "SELECT value FROM kv WHERE key = ?1");
    statement.Bind(1, key);
    if (Step(statement.Get()) != SQLITE_ROW) {
        return "";
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
    int size = sqlite3_column_bytes(statement.Get(), 0);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int KeyValueStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // A read that fails must not pass for a missing key: the game would start afresh and
        // its next save would overwrite the player's record.
        throw std::runtime_error(fmt::format("save store {}: {}", _path, sqlite3_errmsg(_db)));
    }
    return rc;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    // One statement is one transaction in SQLite: the row is either fully written or not at all.
    Execute("INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            &key, &value);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    Execute("DELETE FROM kv WHERE key = ?1", &key);
}

void KeyValueStore::DeleteAll() {
    Execute("DELETE FROM kv");
}

std::string KeyValueStore::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (dataHome != nullptr && dataHome[0] != '\0') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    return (base / "brickstorm" / "save.db").string();
}
