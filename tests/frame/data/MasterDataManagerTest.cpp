/*
 * Checks how master data is held and removed. Replies arrive as JSON text and replace a record
 * whole, while text that doesn't parse leaves the current record in place. Further holders are
 * made by type on first access, and Delete clears the files that MobileDataIO has stored.
 */
#include <filesystem>

#include "frame/ContentTestWorld.h"
#include "frame/data/MasterDataManager.h"
#include "frame/data/MobileDataIO.h"

using common::MasterDataManager;

namespace {

// Holders are looked up by type, so a local struct is enough to test the template.
struct DQMasterManager {
  std::optional<std::string> MasterData;
};

struct MasterDataManagerTest : ContentTestWorld {
  MasterDataManager* manager = AddManager<MasterDataManager>("MasterDataManager");
};

}  // namespace

TEST_F(MasterDataManagerTest, LoomLetMasterKeepsItsDefaultsUntilAReplyCarriesOne) {
  const LoomLetMaster& m = manager->GetLoomLetMaster();
  EXPECT_EQ(m.default_draw_time, 45);
  EXPECT_EQ(m.draw_times, (std::vector<int32_t>{15, 30, 45, 60, 90, 120}));
  // Valid JSON without the wrapper and text that isn't JSON are both ignored, so input_time still
  // has its default of 30.
  manager->SetLoomLetMaster(R"({"other": 1})");
  manager->SetLoomLetMaster("not json");
  EXPECT_EQ(manager->GetLoomLetMaster().input_time, 30);
  // The reply is read into a new record, not merged into the old one: draw_times becomes [10]
  // alone, and members that the reply lacks take their defaults.
  manager->SetLoomLetMaster(R"({"loomlet_master": {"input_time": 20, "draw_times": [10]}})");
  EXPECT_EQ(manager->GetLoomLetMaster().input_time, 20);
  EXPECT_EQ(manager->GetLoomLetMaster().draw_times, std::vector<int32_t>{10});
  EXPECT_EQ(manager->GetLoomLetMaster().max_question_per_user,
            8);  // absent: a new record's default
}

TEST_F(MasterDataManagerTest, MemoryGameMasterTakesTheWrappedOrTheBareRecord) {
  EXPECT_EQ(manager->DefaultNumberOfCards(), 0);
  EXPECT_EQ(manager->NumberOfCards(), (std::vector<int32_t>{0, 1, 2}));
  manager->SetMemoryGameMaster(
      R"({"memory_game_master": {"default_number_of_cards": 12, "number_of_cards": [8, 12, 16]}})");
  EXPECT_EQ(manager->DefaultNumberOfCards(), 12);
  EXPECT_EQ(manager->NumberOfCards(), (std::vector<int32_t>{8, 12, 16}));
  // Without the wrapper the whole object is taken as the record. The LoomLet setter, by contrast,
  // insists on its wrapper.
  manager->SetMemoryGameMaster(R"({"default_number_of_cards": 6, "number_of_cards": [6]})");
  EXPECT_EQ(manager->DefaultNumberOfCards(), 6);
  manager->SetMemoryGameMaster("{broken");
  EXPECT_EQ(manager->NumberOfCards(), std::vector<int32_t>{6});
}

TEST_F(MasterDataManagerTest, HoldersAreMadeOnFirstAccessAndKept) {
  DQMasterManager& first = manager->GetMasterManager<DQMasterManager>();
  EXPECT_FALSE(first.MasterData);
  first.MasterData = "{}";
  // Equal addresses show that the second access returns the same holder, so references kept by
  // callers see later changes.
  EXPECT_EQ(&manager->GetMasterManager<DQMasterManager>(), &first);
}

TEST_F(MasterDataManagerTest, DeleteRemovesTheStoredMasters) {
  common::MobileDataIO io;
  io.Write("qv_master_data", "{}", ".json");
  io.Write("wt_master_data", "{}", ".json");
  // Static, so it works on the stored files without a manager. The whole Data folder goes, not
  // just the files in it.
  MasterDataManager::Delete();
  EXPECT_FALSE(std::filesystem::exists(filesDir + "/Data"));
  EXPECT_EQ(io.Read("qv_master_data", ".json"), "");
  MasterDataManager::Delete();  // nothing left: nothing happens
}
