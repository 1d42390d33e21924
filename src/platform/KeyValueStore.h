#pragma once

#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// The persistent store of texts by key: one SQLite table kv(key, value), a transaction per write.
/// A file store is held with an exclusive lock on its file for as long as it is open, so a
/// second copy of the game cannot play on the same save. Failures throw StoreError.
class KeyValueStore {
  public:
    /// An in-memory store. One per game session, which owns it; the game reaches it through
    /// Instance().
    KeyValueStore();
    static KeyValueStore& Instance();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    /// Switches to the database file at path, creating it and its folders when missing. Throws
    /// StoreError with a one-line reason when the file cannot be opened as a database (Damaged when
    /// it is not one or its pages do not hold together), when its table is not the store's (no
    /// unique key), or when another process holds the save.
    void Open(const std::string& path);
    /// The file open now, or ":memory:".
    const std::string& Path() const { return _path; }
    /// How long a write waits for another program holding the database before it fails (1 s
    /// until set); 0 fails at once, for a caller that must not stall.
    void WaitWhenBusy(int milliseconds);
    /// Goes back to a fresh in-memory database (what the store uses before any Open).
    void Close();

    bool HasKey(const std::string& key);
    /// "" when the key is absent.
    std::string GetString(const std::string& key);
    void SetString(const std::string& key, const std::string& value);
    /// Writes every entry in one transaction: all of them are stored, or none.
    void SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
    /// Throws StoreError when the store could not be written now (read-only, locked elsewhere).
    void CheckWritable();
    void DeleteKey(const std::string& key);
    /// Empties every table of the store in one transaction: all of it goes, or none. Throws
    /// StoreError when the store refuses (the old contents then stay).
    void DeleteAll();

    /// $XDG_DATA_HOME/brickstorm/save.db, or ~/.local/share/brickstorm/save.db.
    static std::string DefaultPath();

  private:
    /// Opens path (":memory:" included) with the kv table in place; throws on failure.
    static sqlite3* OpenDatabase(const std::string& path);
    /// An open descriptor of path holding its exclusive lock; throws when another holds it.
    static int LockFile(const std::string& path);
    /// Runs one statement binding the given texts; throws std::runtime_error on failure.
    void Execute(const char* sql, const std::string* first = nullptr, const std::string* second = nullptr);
    /// Steps a query: SQLITE_ROW or SQLITE_DONE; throws std::runtime_error on any failure.
    int Step(sqlite3_stmt* statement);

    /// Closes the database, then lets go of the file's lock.
    void Release();
    /// Throws the StoreError of the database's last failure.
    [[noreturn]] void Fail();
    /// After a write that failed: hands the log's pages back to the database and cuts the log
    /// file to nothing, so a full disk gets back the room the log took.
    void ShrinkLog();

    sqlite3* _db = nullptr;
    std::string _path;
    /// Descriptor holding the lock of a file store; -1 in memory.
    int _lock = -1;
    int _busyWaitMs;
};
