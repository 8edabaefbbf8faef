/*
 * Tests the services that stand between the game and its stored player data, and the manager that
 * clears that data. Each service holds one record, gives it out by reference and writes it through
 * its DAO on Save. Progress is loaded at the first GetData, whereas settings and level state are
 * loaded by Initialize, which has to be called first. After Remove, a service goes on answering
 * with its default record.
 */
#include "Support.h"

#include <persistence/CommonPlayerDataInstaller.h>
#include <persistence/CommonPlayerDataService.h>
#include <persistence/DaoEmpty.h>
#include <persistence/GameDataManager.h>
#include <persistence/GameStateService.h>
#include <persistence/InMemoryPlayerPrefsManager.h>
#include <persistence/LocalStorageDao.h>
#include <persistence/PlayerSettingsService.h>

#include <engine/core/Log.h>
#include <engine/di/DiContainer.h>

#include <gtest/gtest.h>

namespace doorzone {
namespace {

using testing::TempFolder;

TEST(CommonPlayerDataService, LoadsOnFirstUseAndWritesOnSave) {
    TempFolder root;
    const std::string folder = root.str() + "/";
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", folder);
    dao.Save(CommonPlayerData{.Level = 3, .TotalMoney = 50});
    CommonPlayerDataService service(dao);
    // The service was built while the file said level 3, so the 5 expected below shows that its
    // constructor reads nothing.
    dao.Save(CommonPlayerData{.Level = 5, .TotalMoney = 70});  // still before first use
    CommonPlayerData& data = service.GetData();
    EXPECT_EQ(data, (CommonPlayerData{.Level = 5, .TotalMoney = 70}));

    data.Level += 1;
    // The argument is the service's own record, so Save has to cope with being handed what it
    // already holds.
    service.Save(data);
    EXPECT_EQ(dao.Load(), (CommonPlayerData{.Level = 6, .TotalMoney = 70}));
    // Saving does not move the record, so references given out earlier stay valid.
    EXPECT_EQ(&service.GetData(), &data);

    // A record from outside replaces the one in memory too, not only the file.
    service.Save(CommonPlayerData{.Level = 9});
    EXPECT_EQ(service.GetData().Level, 9);

    service.Remove();
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
    EXPECT_EQ(service.GetData(), CommonPlayerData{});
    // Reading the defaults after Remove must not write the file again.
    EXPECT_FALSE(std::filesystem::exists(dao.filePath()));
}

TEST(CommonPlayerDataService, UnreadableFileGivesDefaults) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    testing::WriteFile(dao.filePath(), "{\"Level\":7");
    CommonPlayerDataService service(dao);
    EXPECT_EQ(service.GetData(), CommonPlayerData{});
}

// A folder in the file's place cannot be read at all: one message, defaults, and the first save keeps the
// folder aside before it writes the record.
TEST(CommonPlayerDataService, FileThatCannotBeReadGivesDefaultsOnce) {
    TempFolder root;
    LocalStorageDao<CommonPlayerData> dao("commonPlayerData", root.str() + "/");
    std::filesystem::create_directory(dao.filePath());
    CommonPlayerDataService service(dao);
    engine::core::LogCapture log;
    EXPECT_EQ(service.GetData(), CommonPlayerData{});
    // The second call has to use the defaults already in memory; another try at reading would log
    // a second message.
    EXPECT_EQ(service.GetData(), CommonPlayerData{});
    EXPECT_EQ(log.messages().size(), 1u);
    EXPECT_TRUE(log.Contains("Cannot read the progress record", spdlog::level::err));
    service.GetData().Level = 2;
    service.Save(service.GetData());
    EXPECT_TRUE(std::filesystem::is_directory(dao.filePath() + ".unreadable"));
    EXPECT_EQ(dao.Load(), CommonPlayerData{.Level = 2});
}

TEST(CommonPlayerDataInstaller, BindsTheServiceOverTheFileStore) {
    engine::di::DiContainer container;
    CommonPlayerDataInstaller::InstallServices(container);
    auto& service = container.Resolve<ICommonPlayerDataService<CommonPlayerData>>();
    // Both requests must give the same object, since two services would each hold a record and
    // overwrite each other's saves.
    EXPECT_EQ(&service, &container.Resolve<ICommonPlayerDataService<CommonPlayerData>>());
    // A dynamic_cast to a reference throws std::bad_cast when the type differs, so the test fails
    // if another kind of store is bound.
    auto& dao = dynamic_cast<LocalStorageDao<CommonPlayerData>&>(container.Resolve<IDao<CommonPlayerData>>());
    // The folder is not set by this test, so only the end of the path is checked.
    EXPECT_TRUE(dao.filePath().ends_with("commonPlayerData"));
}

TEST(PlayerSettingsService, EmptyRecordHasVibrationOnAndSaveSetsThePreference) {
    DaoEmpty<PlayerSettings> dao;
    InMemoryPlayerPrefsManager prefs;
    PlayerSettingsService service(dao, &prefs);
    service.Initialize();
    EXPECT_TRUE(service.GetData().vibration);
    // Vibration being on by default is the service's doing. A plain record has it off, so code
    // that builds one itself gets the opposite.
    EXPECT_FALSE(PlayerSettings{}.vibration);

    service.GetData().vibration = false;
    service.Save();
    EXPECT_EQ(dao.Load(), PlayerSettings{.vibration = false});
    // Save also writes the setting to the preferences, as an int: 0 for off and 1 for on.
    EXPECT_EQ(prefs.GetValue<int>("Vibration"), 0);
    service.GetData().vibration = true;
    service.Save();
    EXPECT_EQ(prefs.GetValue<int>("Vibration"), 1);

    PlayerSettingsService reloaded(dao, &prefs);
    // Stored after the service is built but before Initialize, so the value read below must come
    // from Initialize.
    dao.Save(PlayerSettings{.vibration = false});
    reloaded.Initialize();
    EXPECT_FALSE(reloaded.GetData().vibration);
    reloaded.Remove();
    // Remove brings back the service's own default, on, although the stored record had it off and
    // is now gone.
    EXPECT_TRUE(reloaded.GetData().vibration);
    EXPECT_EQ(dao.Load(), std::nullopt);
}

TEST(GameDataManager, ReportsASavedLevelAndClearsData) {
    DaoEmpty<GameState> stateDao;
    GameStateService gameState(stateDao);
    gameState.Initialize();
    DaoEmpty<CommonPlayerData> dataDao;
    CommonPlayerDataService playerData(dataDao);
    GameDataManager manager(gameState, playerData);
    // NewGame is a question, not an action: it is true as long as the state holds no saved level.
    EXPECT_TRUE(manager.NewGame());

    // One record with nothing but a uid is enough to count as a saved level, because it was put
    // into the state directly and not loaded through Initialize.
    gameState.GetData().SaveState.emplace_back().Uid = RimoUtils::Uid(1);
    gameState.Save();
    playerData.Save(CommonPlayerData{.Level = 2});
    EXPECT_FALSE(manager.NewGame());

    manager.RemoveLiveGameState();
    EXPECT_TRUE(manager.NewGame());
    // Dropping the live level stores an empty list and keeps the record, unlike RemoveAllData
    // below, which leaves the DAO with nothing.
    ASSERT_TRUE(stateDao.Load().has_value());
    EXPECT_TRUE(stateDao.Load()->SaveState.empty());

    manager.RemoveCollectableData();
    // The stored progress must come through this call unchanged.
    EXPECT_EQ(dataDao.Load(), CommonPlayerData{.Level = 2});
    manager.RemoveAllData();
    EXPECT_EQ(stateDao.Load(), std::nullopt);
    EXPECT_EQ(dataDao.Load(), std::nullopt);
    // The progress held in memory is reset along with the stored one; otherwise the next save
    // would bring level 2 back.
    EXPECT_EQ(playerData.GetData().Level, 0);
}

}  // namespace
}  // namespace doorzone
