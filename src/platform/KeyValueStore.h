#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

/// The persistent store of texts by key: one SQLite table kv(key, value), a transaction per write.
class KeyValueStore {
  public:
    static KeyValueStore& Instance();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    /// Switches to the database file at path, creating it and its folders when missing. Throws
    /// std::runtime_error with a one-line reason when the file cannot be opened as a database.
    void Open(const std::string& path);
    /// Goes back to a fresh in-memory database (what the store uses before any Open).
    void Close();

    bool HasKey(const std::string& key);
    /// "" when the key is absent.
    std::string GetString(const std::string& key);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// $XDG_DATA_HOME/brickstorm/save.db, or ~/.local/share/brickstorm/save.db.
    static std::string DefaultPath();

  private:
    KeyValueStore();
    /// Opens path (":memory:" included) with the kv table in place; throws on failure.
    static sqlite3* OpenDatabase(const std::string& path);
    /// Runs one statement binding the given texts; throws std::runtime_error on failure.
    void Execute(const char* sql, const std::string* first = nullptr, const std::string* second = nullptr);
    /// Steps a query: SQLITE_ROW or SQLITE_DONE; throws std::runtime_error on any failure.
    int Step(sqlite3_stmt* statement);

    sqlite3* _db = nullptr;
    std::string _path;
};
