/*
 * Tests the key-value store that holds the save, first in memory and then on a real SQLite file.
 * Later tests create the trouble a save can meet, such as a foreign file, a lock held elsewhere, a
 * full or read-only disk or a damaged page, and check the kind of StoreError, its message and what
 * is still stored. The store is one instance for the whole process, so the fixture closes it and
 * deletes the test folder around each test. After Close the store works in memory again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "SmallDisk.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreError.h"

namespace {

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _dir = std::filesystem::temp_directory_path() / ("brickstorm-kv-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        // Leaves behind any file or in-memory keys of an earlier test.
        Store().Close();
    }
    void TearDown() override {
        // Closed before the folder goes, so that the database is not deleted while it is open.
        Store().Close();
        std::filesystem::remove_all(_dir);
    }
    static KeyValueStore& Store() { return KeyValueStore::Instance(); }

    std::filesystem::path _dir;
};

}  // namespace

TEST_F(KeyValueStoreTest, InMemoryStoreAnswersMissingKeysWithNothing) {
    EXPECT_FALSE(Store().HasKey("a"));
    // A missing key reads as an empty string, the same as a stored empty value. Only HasKey tells
    // the two apart.
    EXPECT_EQ(Store().GetString("a"), "");
    Store().SetString("a", "1");
    Store().SetString("a", "2");
    EXPECT_TRUE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetString("a"), "2");
    Store().DeleteKey("a");
    EXPECT_FALSE(Store().HasKey("a"));
}

TEST_F(KeyValueStoreTest, EmptyValueIsStillAKey) {
    Store().SetString("empty", "");
    EXPECT_TRUE(Store().HasKey("empty"));
    EXPECT_EQ(Store().GetString("empty"), "");
}

TEST_F(KeyValueStoreTest, ValuesKeepEveryByte) {
    // The explicit length of 10 carries the text past the zero byte; without it the string would
    // end after "nul". The quotes and the semicolon would break a statement that pasted the value
    // into its SQL.
    std::string text = std::string("nul\0inside", 10) + " 中文 \"quotes\" ';--";
    Store().SetString("k", text);
    EXPECT_EQ(Store().GetString("k"), text);
}

TEST_F(KeyValueStoreTest, FileStoreSurvivesReopeningAndCreatesItsFolders) {
    std::string path = (_dir / "deep" / "er" / "save.db").string();
    Store().Open(path);
    Store().SetString("Archive_Profile", "{}");
    Store().SetString("other", "x");
    Store().Close();
    // Keys of the file are not visible once it is closed.
    EXPECT_FALSE(Store().HasKey("Archive_Profile"));

    Store().Open(path);
    EXPECT_EQ(Store().GetString("Archive_Profile"), "{}");
    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("other"));
    // Reopened to show that the deletion reached the file and not just the open store.
    Store().Close();
    Store().Open(path);
    EXPECT_FALSE(Store().HasKey("Archive_Profile"));
}

TEST_F(KeyValueStoreTest, FileThatIsNotADatabaseIsRefusedAtOpen) {
    std::filesystem::create_directories(_dir);
    std::string path = (_dir / "junk.db").string();
    {
        std::ofstream junk(path);
        // The inner block closes the stream, so the text is on disk before the store tries to open
        // it.
        junk << "this is a text file, not a database, and it is long enough to hold a header page";
    }
    Store().SetString("kept", "yes");
    try {
        Store().Open(path);
        FAIL() << "a text file opened as a database";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        // The message has to fit on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // The store in use before stays in use.
    EXPECT_EQ(Store().GetString("kept"), "yes");
}

TEST(KeyValueStorePathTest, DefaultPathFollowsXdgDataHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied at once, because setenv may invalidate the pointers getenv returned. The pointers are
    // later only compared with null, to tell an unset variable from an empty one.
    std::string previousData = savedData != nullptr ? savedData : "";
    std::string previousHome = savedHome != nullptr ? savedHome : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(KeyValueStore::DefaultPath(), "/data/home/brickstorm/save.db");
    // An empty XDG_DATA_HOME counts as unset, so the path falls back to the folder under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(KeyValueStore::DefaultPath(), "/home/player/.local/share/brickstorm/save.db");
    if (savedData != nullptr) {
        setenv("XDG_DATA_HOME", previousData.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    if (savedHome != nullptr) {
        setenv("HOME", previousHome.c_str(), 1);
    }
}

TEST_F(KeyValueStoreTest, ATableWithoutAUniqueKeyIsRefusedAtOpenNotAtTheFirstSave) {
    std::filesystem::create_directories(_dir);
    std::string path = (_dir / "other.db").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The table name and columns fit, but nothing makes key unique. The mismatch has to surface at
    // Open, with the file and the table named in the message.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE kv(key TEXT, value TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    try {
        Store().Open(path);
        FAIL() << "a table without a unique key was taken";
    } catch (const StoreError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("kv"), std::string::npos) << message;
    }
}

TEST_F(KeyValueStoreTest, AnOpenSaveIsHeldAgainstEveryOtherOpenerUntilItIsClosed) {
    std::string path = (_dir / "save.db").string();
    Store().Open(path);
    // Opening the same save again is not a second holder.
    Store().Open(path);
    // An flock belongs to the open file description, so a separate open conflicts with the store's
    // lock even within one process. That lets this descriptor play the part of another program.
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once where it would otherwise wait for the lock.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the save was not held";
    Store().Close();
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "closing did not let go";

    // Now this descriptor holds it, as a second copy of the game would.
    try {
        Store().Open(path);
        FAIL() << "a save held elsewhere was opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.GetKind(), StoreError::Kind::Locked);
        EXPECT_NE(std::string(e.what()).find("another running copy"), std::string::npos) << e.what();
    }
    ::close(fd);
    Store().Open(path);
}

TEST_F(KeyValueStoreTest, AWriteLockHeldElsewhereFailsWritesAsLockedAndStoresNoneOfThem) {
    std::string path = (_dir / "save.db").string();
    Store().Open(path);
    Store().SetString("a", "before");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock straight away, without writing anything, so the store's
    // own writes are shut out until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_THROW(Store().CheckWritable(), StoreError);
    try {
        // Two keys in one call, one new and one existing, to show that the batch is stored whole
        // or not at all.
        Store().SetStrings({{"b", "new"}, {"a", "after"}});
        FAIL() << "a write went through a lock held elsewhere";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.GetKind(), StoreError::Kind::Locked);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(Store().GetString("a"), "before");
    EXPECT_FALSE(Store().HasKey("b"));
    // Returns quietly now that the lock is gone; an exception here would fail the test.
    Store().CheckWritable();
    Store().SetStrings({{"b", "new"}, {"a", "after"}});
    EXPECT_EQ(Store().GetString("a"), "after");
    EXPECT_EQ(Store().GetString("b"), "new");
}

namespace {

/// A record of about 12 KB, as a long game's profile is.
std::string LargeRecord(int serial) {
    // The leading number makes each record different, so a stale record cannot pass for the newest
    // one.
    return std::to_string(serial) + std::string(12 * 1024, 'r');
}

// SQLite keeps its write-ahead log next to the database under the same name plus "-wal". A log
// that does not exist counts as size 0.
std::uintmax_t LogSize(const std::filesystem::path& save) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(save.string() + "-wal", error);
    return error ? 0 : size;
}

}  // namespace

TEST_F(KeyValueStoreTest, TheWriteAheadLogStaysSmallOverManySaves) {
    const std::filesystem::path save = _dir / "save.db";
    Store().Open(save.string());
    std::uintmax_t largest = 0;
    for (int serial = 0; serial < 400; ++serial) {
        Store().SetStrings(
            {{"Archive_Profile.backup", LargeRecord(serial - 1)}, {"Archive_Profile", LargeRecord(serial)}});
        // Measured after each save, since a log that swelled and was cut back later would look
        // small at the end.
        largest = std::max(largest, LogSize(save));
    }
    // 400 saves of two such records would make a log of about 10 MB if it were never cut back.
    EXPECT_LE(largest, std::uintmax_t{768 * 1024});
    EXPECT_EQ(Store().GetString("Archive_Profile"), LargeRecord(399));
}

TEST_F(KeyValueStoreTest, OnANearlyFullDiskSavesGoOnAndAFullOneSaysSoThenSavesOnceRoomIsBack) {
    SmallDisk disk(_dir, 1024 * 1024);
    // Where the small disk cannot be set up the test is skipped, with the reason given, and does
    // not fail.
    if (!disk.Available()) {
        GTEST_SKIP() << disk.Why();
    }
    const std::filesystem::path save = _dir / "save.db";
    Store().Open(save.string());
    // Record 0 is in place first, so the loop can start at 1 and write the record before it as the
    // backup.
    Store().SetString("Archive_Profile", LargeRecord(0));
    // Room for the records many times over, but far less than an unchecked log takes.
    disk.LeaveFree(300 * 1024);
    // Each save writes about 24 KB, so 300 of them come to some 7 MB against 300 KB of free room.
    // They succeed only if the log space is used again.
    for (int serial = 1; serial <= 300; ++serial) {
        ASSERT_NO_THROW(Store().SetStrings(
            {{"Archive_Profile.backup", LargeRecord(serial - 1)}, {"Archive_Profile", LargeRecord(serial)}}))
            << "save " << serial;
    }

    // The log reuses the room it has; a record larger than what is left must be refused.
    disk.Fill();
    const std::string huge(512 * 1024, 'h');
    try {
        Store().SetString("Archive_Profile", huge);
        ADD_FAILURE() << "a full disk took a record of half a megabyte";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.GetKind(), StoreError::Kind::Full);
        EXPECT_NE(std::string(error.what()).find("the disk is full"), std::string::npos) << error.what();
    }
    // The refused write must leave the last good record readable, not a part of the new one.
    EXPECT_EQ(Store().GetString("Archive_Profile"), LargeRecord(300));
    disk.Free();
    // The same record that was refused, through the same open store: freeing room is enough and no
    // reopening is needed.
    ASSERT_NO_THROW(Store().SetString("Archive_Profile", huge));
    EXPECT_EQ(Store().GetString("Archive_Profile"), huge);
    // The disk is a local object and goes at the end of this body, before TearDown runs, so the
    // store has to let go of its file here.
    Store().Close();
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenNamesTheCauseInWords) {
    SmallDisk disk(_dir, 256 * 1024);
    if (!disk.Available()) {
        GTEST_SKIP() << disk.Why();
    }
    const std::filesystem::path save = _dir / "save.db";
    Store().Open(save.string());
    Store().SetString("Archive_Profile", "{}");
    Store().Close();

    ASSERT_TRUE(disk.ReadOnly(true));
    std::string message;
    // Both calls are inside the try because the test accepts the error from either one. If neither
    // throws, the message stays empty and the check below fails.
    try {
        Store().Open(save.string());
        Store().SetString("Archive_Profile", "{\"Level\":2}");
    } catch (const StoreError& error) {
        message = error.what();
        EXPECT_EQ(error.GetKind(), StoreError::Kind::ReadOnly);
    }
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    Store().Close();
    ASSERT_TRUE(disk.ReadOnly(false));

    disk.Fill();
    try {
        // A new file needs room from its first page on, so here too the open or the write may be
        // the one to report the full disk.
        Store().Open((_dir / "new.db").string());
        Store().SetString("Archive_Profile", LargeRecord(1));
        // Reached only if nothing was thrown. Clearing keeps the read-only message from the first
        // half out of the failure text.
        message.clear();
    } catch (const StoreError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
}

TEST_F(KeyValueStoreTest, AWriteToldNotToWaitFailsWhileALockIsHeldThatTheDefaultWaitWouldOutlast) {
    std::string path = (_dir / "save.db").string();
    Store().Open(path);
    Store().SetString("a", "before");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The other holder lets go well inside the default one-second wait.
    auto holdBriefly = [&other] {
        // The lock is taken on the calling thread before the helper returns, so it is certainly
        // held when the store tries to write. Only the release is left to the new thread, 300 ms
        // later.
        EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        return std::thread([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        });
    };

    std::thread release = holdBriefly();
    // With a wait of 0 the write must fail at once. Under the default wait it would sit out the
    // 300 ms and succeed.
    Store().WaitWhenBusy(0);
    EXPECT_THROW(Store().SetString("a", "at once"), StoreError);
    // Joined before the thread object is used again, since assigning to a std::thread that is
    // still joinable ends the program. It also makes sure the first lock is gone before the next
    // is taken.
    release.join();
    EXPECT_EQ(Store().GetString("a"), "before");

    release = holdBriefly();
    // Five seconds is far longer than the 300 ms hold, so the write waits for the lock and then
    // goes through.
    Store().WaitWhenBusy(5000);
    EXPECT_NO_THROW(Store().SetString("a", "after a wait"));
    release.join();
    EXPECT_EQ(Store().GetString("a"), "after a wait");
    sqlite3_close(other);
}

TEST_F(KeyValueStoreTest, AFileWhosePagesDoNotHoldTogetherIsRefusedAsDamagedAtOpen) {
    const std::string path = (_dir / "save.db").string();
    Store().Open(path);
    // Sixty values of 2000 bytes make about 120,000 bytes, or some thirty pages of 4096, so the
    // page overwritten below lies well inside the file.
    for (int i = 0; i < 60; ++i) {
        Store().SetString("key" + std::to_string(i), std::string(2000, static_cast<char>('a' + i % 26)));
    }
    // Closing the last connection moves the log into the main file, so the pages to be damaged are
    // really there.
    Store().Close();
    {
        // A page in the middle of the table overwritten: the header still says database.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 24576 is where the seventh page starts. The first page, which holds the header,
        // stays whole, so a look at the header alone would not notice the damage.
        file.seekp(4096 * 6);
        const std::string junk(4096, '\x7f');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    try {
        // The damage has to be found by Open itself, before any key is read.
        Store().Open(path);
        FAIL() << "a file with a torn page opened";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.GetKind(), StoreError::Kind::Damaged);
        EXPECT_NE(std::string(error.what()).find("the file is damaged"), std::string::npos) << error.what();
    }
}
