#include "Support.h"

#include <persistence/DefaultSeparateThreadExecutor.h>
#include <persistence/GameState.h>
#include <persistence/JsonSerializer.h>
#include <persistence/ThreadedLocalStorageDao.h>

#include <engine/core/Log.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace doorzone {
namespace {

using testing::ManualExecutor;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// The uid marks which save a file came from; with more entities the same uid is repeated, so
// Record(1, 3) holds three entries of uid 1 and serializes to a longer text.
GameState Record(std::int32_t uid, int entities = 1) {
    GameState state;
    for (int i = 0; i < entities; ++i) {
        state.SaveState.emplace_back().Uid = RimoUtils::Uid(uid);
    }
    return state;
}

// Gives the exact text a stored file must hold, so tests can compare whole files instead of
// parsing them.
std::string Text(const GameState& state) {
    return JsonSerializer<>::Serialize(state);
}

// The pipeline driven by hand: each executor runs a job only when the test says so.
class ThreadedStoreQueue : public ::testing::Test {
  protected:
    // Order matters here: the store is built from the folder and the three executors, so it must
    // be declared after them, and it is then destroyed before them.
    TempFolder folder;
    ManualExecutor<std::string> strings;
    ManualExecutor<DataPoolPtr> bytes;
    ManualExecutor<> files;
    ThreadedLocalStorageDao<GameState> dao{strings, bytes, files, "gameState", folder.str()};

    // Serializes and encodes the oldest pending save.
    void Encode() {
        strings.Complete();
        bytes.Complete();
    }
    // Saves Record(uid) on an idle store and runs it all the way to disk.
    void SaveWritten(std::int32_t uid) {
        dao.Save(Record(uid));
        Encode();
        files.Complete();
    }
};

TEST_F(ThreadedStoreQueue, PathsJoinFolderAndName) {
    EXPECT_EQ(dao.filePath(), folder / "gameState");
    EXPECT_EQ(dao.newFilePath(), folder / "gameState.new");
    EXPECT_EQ(dao.oldFilePath(), folder / "gameState.old");
    EXPECT_EQ(dao.poolCount(), 2u);
    EXPECT_EQ(dao.freePoolCount(), 2u);
}

TEST_F(ThreadedStoreQueue, SaveCopiesTheRecordAtTheCall) {
    GameState state = Record(1);
    dao.Save(state);
    state.SaveState.clear();
    Encode();
    files.Complete();
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(1)));
}

TEST_F(ThreadedStoreQueue, IdleSaveStartsItsWriteWhenEncodingEnds) {
    dao.Save(Record(1));
    EXPECT_TRUE(bytes.jobs.empty());
    strings.Complete();
    EXPECT_EQ(dao.freePoolCount(), 1u);
    ASSERT_EQ(bytes.jobs.size(), 1u);
    bytes.Complete();
    EXPECT_TRUE(dao.saveInProgress());
    ASSERT_EQ(files.jobs.size(), 1u);
    files.Complete();
    EXPECT_FALSE(dao.saveInProgress());
    EXPECT_EQ(dao.freePoolCount(), 2u);
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(1)));
}

TEST_F(ThreadedStoreQueue, ThirdSaveReplacesTheQueuedOne) {
    dao.Save(Record(1));
    Encode();
    ASSERT_TRUE(dao.saveInProgress());
    dao.Save(Record(2));
    dao.Save(Record(3));
    Encode();
    EXPECT_EQ(dao.queuedSaveCount(), 1u);
    // Both pools are busy (writing 1, queued 2): the third encoding needs a new pool, kept afterwards.
    Encode();
    EXPECT_EQ(dao.poolCount(), 3u);
    EXPECT_EQ(dao.queuedSaveCount(), 1u);
    EXPECT_EQ(dao.freePoolCount(), 1u);  // 2 was dropped and its pool freed
    ASSERT_EQ(files.jobs.size(), 1u);

    files.Complete();
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(1)));
    EXPECT_TRUE(dao.saveInProgress());
    EXPECT_EQ(dao.queuedSaveCount(), 0u);
    ASSERT_EQ(files.jobs.size(), 1u);
    files.Complete();
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(3)));
    EXPECT_EQ(ReadFile(dao.oldFilePath()), Text(Record(1)));
    EXPECT_FALSE(dao.saveInProgress());
    EXPECT_EQ(dao.freePoolCount(), 3u);
}

TEST_F(ThreadedStoreQueue, LateOlderResultsNeverOverwriteANewerRecord) {
    dao.Save(Record(1));
    dao.Save(Record(2));
    strings.Complete(1);  // the second serialization finishes first
    bytes.Complete();
    ASSERT_EQ(files.jobs.size(), 1u);
    strings.Complete();  // the first one, late: not even encoded
    EXPECT_TRUE(bytes.jobs.empty());
    files.Complete();
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(2)));

    // The same when the older one is already encoding when the newer one wins.
    dao.Save(Record(3));
    dao.Save(Record(4));
    strings.Complete();
    strings.Complete();
    bytes.Complete(1);
    bytes.Complete();
    EXPECT_EQ(dao.queuedSaveCount(), 0u);
    files.Complete();
    EXPECT_TRUE(files.jobs.empty());
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(4)));
    EXPECT_EQ(dao.freePoolCount(), dao.poolCount());
}

TEST_F(ThreadedStoreQueue, RecordLargerThanAPoolIsWrittenWhole) {
    GameState big;
    SaveState& record = big.SaveState.emplace_back();
    // This one field alone is 100 characters longer than a pool's default size, so the serialized
    // record cannot fit whatever the other fields add.
    record.Prefab = std::string(DataPool::kDefaultSize + 100, 'x');
    dao.Save(big);
    Encode();
    files.Complete();
    // An equal size rules out both a cut at the pool's size and leftover pool bytes after the
    // text.
    EXPECT_EQ(std::filesystem::file_size(dao.filePath()), Text(big).size());
    // A large record does not add a pool; the count grows only when the existing ones are busy.
    EXPECT_EQ(dao.poolCount(), 2u);
    EXPECT_EQ(dao.freePoolCount(), 2u);
    EXPECT_EQ(dao.Load(), big);
}

TEST_F(ThreadedStoreQueue, FailedWriteKeepsFilesAndTheQueueMoving) {
    SaveWritten(1);
    dao.Save(Record(2));
    Encode();
    dao.Save(Record(3));
    Encode();
    // The ".new" name is taken by a folder: writing it fails however the tests run.
    std::filesystem::create_directory(dao.newFilePath());
    engine::core::LogCapture log;
    files.Complete();
    EXPECT_TRUE(log.Contains(dao.newFilePath(), spdlog::level::err));
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(1)));
    ASSERT_EQ(files.jobs.size(), 1u);  // the queued save still starts
    std::filesystem::remove(dao.newFilePath());
    files.Complete();
    EXPECT_FALSE(dao.saveInProgress());
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(3)));
    EXPECT_EQ(dao.freePoolCount(), dao.poolCount());
}

// What the in-game menu's "Saved" waits for: the last record saved is on disk, or its write failed.
TEST_F(ThreadedStoreQueue, LastSaveIsPendingUntilItsWriteEnds) {
    EXPECT_EQ(dao.LastSave(), SaveProgress::None);
    dao.Save(Record(1));
    Encode();
    EXPECT_EQ(dao.LastSave(), SaveProgress::Pending) << "encoded, not written";
    files.Complete();
    EXPECT_EQ(dao.LastSave(), SaveProgress::Written);

    std::filesystem::create_directory(dao.newFilePath());
    engine::core::LogCapture log;
    dao.Save(Record(2));
    Encode();
    files.Complete();
    EXPECT_EQ(dao.LastSave(), SaveProgress::Failed) << "record 1 is still on disk, record 2 is not";
    std::filesystem::remove(dao.newFilePath());

    // Two saves close together: the older one on disk is not the last one.
    dao.Save(Record(3));
    dao.Save(Record(4));
    Encode();
    Encode();
    files.Complete();
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(3)));
    EXPECT_EQ(dao.LastSave(), SaveProgress::Pending);
    files.Complete();
    EXPECT_EQ(dao.LastSave(), SaveProgress::Written);
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(4)));
}

TEST_F(ThreadedStoreQueue, StrayLongNewFileLeavesNoTail) {
    WriteFile(dao.newFilePath(), std::string(10000, 'z'));
    SaveWritten(5);
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(5)));
    EXPECT_FALSE(std::filesystem::exists(dao.newFilePath()));
}

TEST_F(ThreadedStoreQueue, RemoveKeepsTheNewFileAndAPendingWriteRecreates) {
    SaveWritten(1);
    SaveWritten(2);
    WriteFile(dao.newFilePath(), Text(Record(9)));
    dao.Remove();
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
    EXPECT_FALSE(std::filesystem::exists(dao.oldFilePath()));
    EXPECT_TRUE(std::filesystem::exists(dao.newFilePath()));
    EXPECT_EQ(dao.Load(), std::nullopt);

    dao.Save(Record(3));
    Encode();
    dao.Remove();
    files.Complete();
    EXPECT_EQ(dao.Load(), Record(3));
}

TEST_F(ThreadedStoreQueue, FlushWritesTheLastRecordAndLaterResultsAreDropped) {
    EXPECT_TRUE(dao.Flush(std::chrono::milliseconds(10)));
    SaveWritten(1);
    dao.Save(Record(2));
    Encode();
    dao.Save(Record(3));
    Encode();
    dao.Save(Record(4));  // not serialized yet
    // The write of 2 is still "running" as far as the store knows, but its job has not started: the flush
    // must not write beside it.
    EXPECT_FALSE(dao.Flush(std::chrono::milliseconds(10)));
    auto write = std::move(files.jobs.front());
    files.jobs.pop_front();
    write.func();
    EXPECT_TRUE(dao.Flush(std::chrono::milliseconds(10)));
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(4)));
    write.then();
    strings.Complete();
    EXPECT_TRUE(bytes.jobs.empty());
    EXPECT_TRUE(files.jobs.empty());
    EXPECT_EQ(ReadFile(dao.filePath()), Text(Record(4)));
    EXPECT_EQ(dao.freePoolCount(), dao.poolCount());
}

// Loading runs on the calling thread; the executors are never asked.
using ThreadedStoreLoad = ThreadedStoreQueue;

// Every combination of the three files: the main file if present (even when corrupt), else ".old".
TEST_F(ThreadedStoreLoad, ChoosesTheMainFileThenTheOldOneNeverTheNewOne) {
    enum class State { Absent, Valid, Corrupt };
    const State states[] = {State::Absent, State::Valid, State::Corrupt};
    for (const State main : states) {
        for (const State fresh : states) {
            for (const State old : states) {
                TempFolder combination;
                ThreadedLocalStorageDao<GameState> store(strings, bytes, files, "gameState",
                                                         combination.str());
                const auto put = [](const std::string& path, State state, std::int32_t uid) {
                    if (state == State::Valid) {
                        WriteFile(path, Text(Record(uid, 3)));
                    } else if (state == State::Corrupt) {
                        WriteFile(path, Text(Record(uid, 3)).substr(0, 20));
                    }
                };
                put(store.filePath(), main, 1);
                put(store.newFilePath(), fresh, 2);
                put(store.oldFilePath(), old, 3);

                std::optional<GameState> expected;
                if (main == State::Valid) {
                    expected = Record(1, 3);
                } else if (main == State::Absent && old == State::Valid) {
                    expected = Record(3, 3);
                }
                const std::string name = "main " + std::to_string(static_cast<int>(main)) + " new " +
                                         std::to_string(static_cast<int>(fresh)) + " old " +
                                         std::to_string(static_cast<int>(old));
                EXPECT_EQ(store.Load(), expected) << name;
                // Loading never deletes what it could not read.
                EXPECT_EQ(std::filesystem::exists(store.filePath()), main != State::Absent) << name;
                EXPECT_EQ(std::filesystem::exists(store.oldFilePath()), old != State::Absent) << name;
            }
        }
    }
}

// Saves rotate the main file to ".old" and then delete it, so a main file that does not parse is copied.
TEST_F(ThreadedStoreLoad, UnparsableFileIsLoggedAndCopiedAside) {
    const std::string truncated = Text(Record(1, 3)).substr(0, 20);
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const auto& [text, copy] : {std::pair{truncated, ".corrupt"}, std::pair{deep, ".corrupt.2"}}) {
        WriteFile(dao.filePath(), text);
        engine::core::LogCapture log;
        EXPECT_EQ(dao.Load(), std::nullopt);
        EXPECT_TRUE(log.Contains(dao.filePath() + "' does not hold a readable record", spdlog::level::err));
        EXPECT_EQ(ReadFile(dao.filePath() + copy), text);
        EXPECT_EQ(ReadFile(dao.filePath()), text);
    }
}

TEST_F(ThreadedStoreLoad, UnreadableMainFileReachesTheCaller) {
    std::filesystem::create_directory(dao.filePath());  // exists, but cannot be read as a file
    EXPECT_THROW(dao.Load(), std::system_error);
}

// The real executors: worker threads, continuations on the main thread in later frames.
class ThreadedStoreRunning : public testing::EngineTest {
  protected:
    TempFolder folder;
    DefaultSeparateThreadExecutor<std::string> strings;
    DefaultSeparateThreadExecutor<DataPoolPtr> bytes;
    DefaultSeparateThreadExecutor<> files;
};

TEST_F(ThreadedStoreRunning, BurstOfSavesLeavesTheLastRecord) {
    ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", folder.str());
    for (std::int32_t i = 1; i <= 20; ++i) {
        dao.Save(Record(i, 50));
        engine().Step();
    }
    ASSERT_TRUE(StepUntil([&] { return dao.Load() == Record(20, 50) && !dao.saveInProgress(); }));
    EXPECT_TRUE(StepUntil([&] { return dao.freePoolCount() == dao.poolCount(); }));
}

TEST_F(ThreadedStoreRunning, DestroyingTheStoreWritesThePendingRecord) {
    {
        ThreadedLocalStorageDao<GameState> dao(strings, bytes, files, "gameState", folder.str());
        dao.Save(Record(1));
        dao.Save(Record(2));
    }
    engine().Step();
    ManualExecutor<std::string> s;
    ManualExecutor<DataPoolPtr> b;
    ManualExecutor<> f;
    EXPECT_EQ((ThreadedLocalStorageDao<GameState>(s, b, f, "gameState", folder.str()).Load()), Record(2));
    EXPECT_TRUE(WaitForBackgroundJobs(std::chrono::seconds(60)));
}

}  // namespace
}  // namespace doorzone
