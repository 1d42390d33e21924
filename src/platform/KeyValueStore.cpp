#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/StoreError.h"

namespace {

constexpr const char* MEMORY = ":memory:";
constexpr int BUSY_TIMEOUT_MS = 1000;
constexpr const char* UPSERT =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
/// Every statement the store runs; each must compile against the file's table.
constexpr const char* STATEMENTS[] = {UPSERT, "SELECT value FROM kv WHERE key = ?1",
                                      "DELETE FROM kv WHERE key = ?1"};

/// Pages the write-ahead log may hold before they go back into the database (SQLite's default is
/// 1000, 4 MB, which alone can fill a nearly full disk), and the size the log is cut back to.
constexpr int LOG_CHECKPOINT_PAGES = 64;
constexpr int64_t LOG_SIZE_LIMIT = 512 * 1024;

StoreError::Kind KindOf(int rc, int systemError = 0) {
    if (systemError == ENOSPC || systemError == EDQUOT) {
        return StoreError::Kind::Full;
    }
    if (systemError == EROFS || systemError == EACCES) {
        return StoreError::Kind::ReadOnly;
    }
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return StoreError::Kind::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreError::Kind::Locked;
        case SQLITE_FULL:
            return StoreError::Kind::Full;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreError::Kind::Damaged;
        default:
            return StoreError::Kind::Other;
    }
}

/// Why a store at path failed, in words a player can act on; empty when SQLite's own text is all
/// there is to say.
std::string Cause(StoreError::Kind kind, const std::string& path) {
    if (kind == StoreError::Kind::Full) {
        return "the disk is full";
    }
    if (kind == StoreError::Kind::Damaged) {
        return "the file is damaged";
    }
    if (kind != StoreError::Kind::ReadOnly || path == MEMORY) {
        return "";
    }
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        return errno == EROFS ? "the disk holding the file is read-only" : "the file is read-only";
    }
    // The log and its index are made beside the file, so the folder must take new files too.
    if (::access(folder.c_str(), W_OK) != 0) {
        return errno == EROFS ? fmt::format("the disk holding the folder {} is read-only", folder)
                              : fmt::format("the folder {} may not be written", folder);
    }
    return "";
}

/// The error of the database's last failure: its kind, what was being done, and the cause in words
/// before SQLite's own text.
StoreError Failure(sqlite3* db, const std::string& path, const std::string& what) {
    const StoreError::Kind kind = KindOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
    const std::string cause = Cause(kind, path);
    return StoreError(kind, cause.empty() ? fmt::format("{}: {}", what, sqlite3_errmsg(db))
                                          : fmt::format("{}: {} ({})", what, cause, sqlite3_errmsg(db)));
}

/// Closes a statement on every path out of a scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            throw StoreError(KindOf(sqlite3_extended_errcode(db)),
                             fmt::format("save store: {}", sqlite3_errmsg(db)));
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

/// Runs sql on the store at path; throws its StoreError.
void Run(sqlite3* db, const char* sql, const std::string& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw Failure(db, path, fmt::format("save store {}", path));
    }
}

/// A table name with its double quotes doubled, for use between double quotes.
std::string Quoted(const std::string& name) {
    std::string quoted;
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted;
}

/// Refuses a file whose pages do not hold together: reads of it would fail later, in play.
void CheckPages(sqlite3* db, const std::string& path) {
    sqlite3_stmt* statement = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        verdict = text != nullptr ? text : "";
    }
    sqlite3_finalize(statement);
    if (verdict.empty()) {
        throw Failure(db, path, fmt::format("save store {}", path));
    }
    if (verdict != "ok") {
        throw StoreError(StoreError::Kind::Damaged,
                         fmt::format("save store {}: the file is damaged ({})", path, verdict));
    }
}

/// A write-ahead log commits with a write and no flush to the disk: a killed process still
/// keeps every committed save, a power loss may cost the last ones but never tears the file.
/// A file that cannot switch now (read-only, another writer holds it) keeps its own journal.
void UseWriteAheadLog(sqlite3* db) {
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db, LOG_CHECKPOINT_PAGES);
    const std::string limit = fmt::format("PRAGMA journal_size_limit = {}", LOG_SIZE_LIMIT);
    sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace

KeyValueStore::KeyValueStore() : _db(OpenDatabase(MEMORY)), _path(MEMORY), _busyWaitMs(BUSY_TIMEOUT_MS) {}

KeyValueStore::~KeyValueStore() {
    Release();
}

sqlite3* KeyValueStore::OpenDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        StoreError error = db != nullptr
                               ? Failure(db, path, fmt::format("cannot open the save store {}", path))
                               : StoreError(KindOf(rc), fmt::format("cannot open the save store {}: {}", path,
                                                                    sqlite3_errstr(rc)));
        sqlite3_close(db);
        throw error;
    }
    // Another copy of the game writing at the same moment is waited for, not taken as a fault.
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    try {
        // SQLite opens lazily; reading the schema is what shows a file is not a database.
        Run(db, "SELECT count(*) FROM sqlite_master", path);
        if (path != MEMORY) {
            CheckPages(db, path);
        }
        Run(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", path);
        // A table made by something else (no unique key, other columns) would fail every save
        // much later; it is refused now, while nothing has been played.
        for (const char* sql : STATEMENTS) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
                throw StoreError(StoreError::Kind::Other,
                                 fmt::format("the save store {} has a table kv the game cannot use: {}", path,
                                             sqlite3_errmsg(db)));
            }
            sqlite3_finalize(statement);
        }
        if (path != MEMORY) {
            UseWriteAheadLog(db);
        }
    } catch (const StoreError&) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

int KeyValueStore::LockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw StoreError(StoreError::Kind::Other,
                         fmt::format("cannot lock the save store {}: {}", path, std::strerror(errno)));
    }
    // flock locks are apart from the record locks SQLite takes, and the system drops them when
    // the process ends in any way, a kill included.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw StoreError(StoreError::Kind::Locked,
                             fmt::format("the save {} is in use by another running copy of the game", path));
        }
        throw StoreError(StoreError::Kind::Other,
                         fmt::format("cannot lock the save store {}: {}", path, std::strerror(error)));
    }
    return fd;
}

void KeyValueStore::Open(const std::string& path) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw StoreError(
                StoreError::Kind::Other,
                fmt::format("cannot create the folder of the save store {}: {}", path, error.message()));
        }
    }
    sqlite3* db = OpenDatabase(path);
    // Opening the save already held keeps its lock: a second lock of ours would refuse itself.
    int lock = -1;
    if (path == _path) {
        std::swap(lock, _lock);
    } else {
        try {
            lock = LockFile(path);
        } catch (const StoreError&) {
            sqlite3_close(db);
            throw;
        }
    }
    Release();
    _db = db;
    _path = path;
    _lock = lock;
    sqlite3_busy_timeout(_db, _busyWaitMs);
}

void KeyValueStore::WaitWhenBusy(int milliseconds) {
    _busyWaitMs = milliseconds;
    sqlite3_busy_timeout(_db, milliseconds);
}

void KeyValueStore::Close() {
    sqlite3* db = OpenDatabase(MEMORY);
    Release();
    _db = db;
    _path = MEMORY;
}

void KeyValueStore::Release() {
    // The database first: closing a descriptor of its file while SQLite still has it open would
    // drop SQLite's own locks.
    sqlite3_close(_db);
    _db = nullptr;
    if (_lock >= 0) {
        ::close(_lock);
        _lock = -1;
    }
}

void KeyValueStore::Fail() {
    throw Failure(_db, _path, fmt::format("save store {}", _path));
}

void KeyValueStore::ShrinkLog() {
    if (_path != MEMORY) {
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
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
        Fail();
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
        Fail();
    }
    return rc;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    // One statement is one transaction in SQLite: the row is either fully written or not at all.
    try {
        Execute(UPSERT, &key, &value);
    } catch (const StoreError&) {
        ShrinkLog();
        throw;
    }
}

void KeyValueStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    Run(_db, "BEGIN IMMEDIATE", _path);
    try {
        for (const auto& [key, value] : entries) {
            Execute(UPSERT, &key, &value);
        }
        Run(_db, "COMMIT", _path);
    } catch (const StoreError&) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        ShrinkLog();
        throw;
    }
}

void KeyValueStore::CheckWritable() {
    // Taking the write lock needs a file that may be written and that nobody else holds.
    Run(_db, "BEGIN IMMEDIATE", _path);
    Run(_db, "ROLLBACK", _path);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    Execute("DELETE FROM kv WHERE key = ?1", &key);
}

void KeyValueStore::DeleteAll() {
    // One transaction over every table of the file, so a backup kept beside the records goes too,
    // and a kill in the middle leaves the old save whole (an uncommitted transaction is never read) or none
    // of it.
    Run(_db, "BEGIN IMMEDIATE", _path);
    try {
        std::vector<std::string> tables;
        {
            Statement list(
                _db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
            while (Step(list.Get()) == SQLITE_ROW) {
                tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.Get(), 0)));
            }
        }
        for (const std::string& table : tables) {
            std::string sql = fmt::format("DELETE FROM \"{}\"", Quoted(table));
            Run(_db, sql.c_str(), _path);
        }
        Run(_db, "COMMIT", _path);
    } catch (const StoreError&) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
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
