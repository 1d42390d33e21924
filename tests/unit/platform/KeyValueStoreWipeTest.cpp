/*
 * Checks that wiping the key-value store is all or nothing even when the process dies halfway. A
 * forked child swaps SQLite's file-changing system calls for wrappers that share one countdown and
 * kill the process when it runs out, then starts the wipe. The parent waits, reopens the file and
 * counts the records that survived. It repeats this with one more permitted write each time until
 * a wipe completes. The store is a single shared instance, so it has to be closed before the fork
 * and before another connection opens the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/KeyValueStore.h"

namespace {

/// Writes to the database's files the child process still lets through before it kills itself.
int writesLeft = 0;

// The original calls, saved by InstallKillSwitch for the wrappers to forward to. One stays null
// when the file system does not offer that call, and its wrapper is then not installed.
sqlite3_syscall_ptr realWrite = nullptr;
sqlite3_syscall_ptr realPwrite = nullptr;
sqlite3_syscall_ptr realPwrite64 = nullptr;
sqlite3_syscall_ptr realFtruncate = nullptr;
sqlite3_syscall_ptr realUnlink = nullptr;

// Runs before the real call, so the change at which the count runs out never reaches the file.
// With writesLeft at 2, two changes pass and the third kills. SIGKILL cannot be caught, so no
// destructor or rollback gets to tidy up.
void CountDown() {
    if (--writesLeft < 0) {
        ::raise(SIGKILL);
    }
}

// SQLite keeps its system calls as one generic function pointer type, so each wrapper must cast
// the saved pointer back to the exact signature before calling it.
ssize_t KillingWrite(int fd, const void* buffer, size_t size) {
    CountDown();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, buffer, size);
}
ssize_t KillingPwrite(int fd, const void* buffer, size_t size, off_t offset) {
    CountDown();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, buffer, size,
                                                                                      offset);
}
ssize_t KillingPwrite64(int fd, const void* buffer, size_t size, off64_t offset) {
    CountDown();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(realPwrite64)(fd, buffer, size,
                                                                                          offset);
}
int KillingFtruncate(int fd, off_t length) {
    CountDown();
    return reinterpret_cast<int (*)(int, off_t)>(realFtruncate)(fd, length);
}
int KillingUnlink(const char* path) {
    CountDown();
    return reinterpret_cast<int (*)(const char*)>(realUnlink)(path);
}

/// Routes every file change of SQLite's default file system through the countdown.
void InstallKillSwitch(int writes) {
    writesLeft = writes;
    // A null name asks for the default file system, the one a plain open uses.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const struct {
        const char* name;
        sqlite3_syscall_ptr* real;
        sqlite3_syscall_ptr killing;
    } calls[] = {
        {"write", &realWrite, reinterpret_cast<sqlite3_syscall_ptr>(KillingWrite)},
        {"pwrite", &realPwrite, reinterpret_cast<sqlite3_syscall_ptr>(KillingPwrite)},
        {"pwrite64", &realPwrite64, reinterpret_cast<sqlite3_syscall_ptr>(KillingPwrite64)},
        {"ftruncate", &realFtruncate, reinterpret_cast<sqlite3_syscall_ptr>(KillingFtruncate)},
        {"unlink", &realUnlink, reinterpret_cast<sqlite3_syscall_ptr>(KillingUnlink)},
    };
    // The original is saved before its replacement goes in; the other way round a wrapper would
    // forward to itself without end.
    for (const auto& call : calls) {
        *call.real = vfs->xGetSystemCall(vfs, call.name);
        // A build without pwrite64, for example, returns null here, and there is nothing to
        // replace.
        if (*call.real != nullptr) {
            vfs->xSetSystemCall(vfs, call.name, call.killing);
        }
    }
}

class KeyValueStoreWipeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. The
        // folder is only removed here, so the first Open has to cope with one that does not exist
        // yet.
        _dir = std::filesystem::temp_directory_path() / ("brickstorm-wipe-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        _path = (_dir / "save.db").string();
        Store().Close();
    }
    void TearDown() override {
        Store().Close();
        std::filesystem::remove_all(_dir);
    }
    static KeyValueStore& Store() { return KeyValueStore::Instance(); }

    /// A save of a few records, the profile spanning many database pages.
    const std::map<std::string, std::string> _save = {
        {"Archive_Profile", std::string(60'000, 'p')},
        {"Archive_Options", R"({"Language":1,"SoundEnabled":false,"LightEnabled":true})"},
        {"Archive_Profile.broken", std::string(9'000, 'b')},
    };

    /// How many of the save's records the file holds whole; a record holding anything else fails.
    int WholeRecords() {
        // Expects a closed store and leaves it closed. Reopening after a kill also gives SQLite
        // the chance to recover from a journal the dead process left behind.
        Store().Open(_path);
        int whole = 0;
        for (const auto& [key, value] : _save) {
            // A missing key is no failure here, it just lowers the count; the caller decides which
            // totals are acceptable.
            if (Store().HasKey(key)) {
                EXPECT_EQ(Store().GetString(key), value) << key;
                ++whole;
            }
        }
        Store().Close();
        return whole;
    }

    std::filesystem::path _dir;
    std::string _path;
};

}  // namespace

TEST_F(KeyValueStoreWipeTest, EmptiesEveryTableOfTheFile) {
    Store().Open(_path);
    for (const auto& [key, value] : _save) {
        Store().SetString(key, value);
    }
    Store().Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    // The doubled quote makes a table called odd"name, which the store knows nothing about. A wipe
    // that builds statements from table names has to quote them properly to get past it.
    ASSERT_EQ(sqlite3_exec(db, R"(CREATE TABLE "odd""name"(v); INSERT INTO "odd""name" VALUES(1);)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Store().Open(_path);
    Store().DeleteAll();
    Store().Close();
    EXPECT_EQ(WholeRecords(), 0);
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    // Preparing this succeeds only while the table still exists, so the wipe must remove the rows
    // and keep the table.
    ASSERT_EQ(sqlite3_prepare_v2(db, R"(SELECT count(*) FROM "odd""name")", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreWipeTest, AWipeKilledAtAnyFileWriteLeavesTheOldSaveWholeOrNothing) {
    const int records = static_cast<int>(_save.size());
    int kills = 0;
    bool finished = false;
    // Kill the wiping process just before its first file change, then its second, and so on,
    // until a wipe runs through.
    for (int writes = 0; writes < 500 && !finished; ++writes) {
        Store().Open(_path);
        for (const auto& [key, value] : _save) {
            Store().SetString(key, value);
        }
        // No open database crosses the fork.
        Store().Close();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Store().Open(_path);
            // Installed after Open, so only the file changes of DeleteAll are counted. The child
            // leaves through _exit, which skips the test framework's shutdown in the copied
            // process.
            InstallKillSwitch(writes);
            Store().DeleteAll();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const int whole = WholeRecords();
        if (WIFSIGNALED(status)) {
            // Another signal would mean the child crashed by itself rather than at the countdown.
            ASSERT_EQ(WTERMSIG(status), SIGKILL);
            ++kills;
            EXPECT_TRUE(whole == 0 || whole == records)
                << "killed before write " << writes << ": " << whole << " of " << records << " records left";
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(whole, 0);
            finished = true;
        }
    }
    // Fails if the loop hit its limit of 500 without a single wipe running to its end.
    EXPECT_TRUE(finished);
    // The wipe changes the file several times; each of those points was tried.
    EXPECT_GT(kills, 2);
}
