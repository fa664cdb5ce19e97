// The work timer's record and master: merging replies and pushes, and the stored master copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/data/WTMasterData.h"
#include "support/HostedWorld.h"

namespace work_timer::testing {
namespace {

// The schedule spans 1501000 - 1000 = 1500000 ms, which is the 25 minutes of work_time. Later
// replies in these tests are merged over this full record.
const char* kRecord = R"({"work_timer":{"work_time":25,"rest_time":5,"timer_classification":1,
  "timer_status":1,"schedule_timer":{"start":1000,"schedule_end":1501000,"time_offset":0,
  "server_timer":2000},"join_user_name":"Aoi","user_ids":[1,2],
  "user_list":[{"user_id":1,"user_name":"Aoi","comment":"勉強中","join_time":10,"user_image":""},
               {"user_id":2,"user_name":"Ren","comment":"","join_time":20,"user_image":""}]}})";

// Each test gets a new world and a manager that has merged nothing yet. The manager is a component
// inside that world, so the raw pointer is good only while hosted lives.
class WTRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { data = hosted.managers->AddComponent<WTGameDataManager>(); }
  HostedWorld hosted;
  WTGameDataManager* data = nullptr;
};

TEST_F(WTRecordTest, AReplyChangesOnlyTheMembersItCarries) {
  ASSERT_TRUE(data->SetGameData(kRecord));
  // A copy, not a reference: a reference could follow the merge and hide a member that changed by
  // mistake.
  WTGameData before = data->GameData();
  int raised = 0;
  auto c = data->UpdateGameDataListener().Connect([&](const WTGameData&) { ++raised; });
  ASSERT_TRUE(data->SetGameData(R"({"work_timer":{"timer_status":2}})"));
  EXPECT_EQ(raised, 1);
  WTGameData expected = before;
  expected.timer_status = Constants::TimerStatus::Stop;
  // Comparing the JSON of both records covers the lengths, schedule and users together, so a
  // member reset by the partial reply shows up here.
  EXPECT_EQ(data->GameData().ToJson(), expected.ToJson());

  // Without the record's member nothing changes and nobody is told.
  for (const char* text :
       {"", "{}", "not json", R"({"speed":{"timer_status":0}})", R"({"work_timer":[1]})"})
    EXPECT_FALSE(data->SetGameData(text)) << text;
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(data->GameData().ToJson(), expected.ToJson());
}

TEST_F(WTRecordTest, ThePhaseLengthFollowsTheClassification) {
  EXPECT_EQ(data->GameData().CurrentClassificationTime(), 0) << "before any timer";
  data->SetGameData(kRecord);
  EXPECT_EQ(data->GameData().CurrentClassificationTime(), 25);
  // This reply carries no lengths, so the 5 below has to come from the record merged before it.
  data->SetGameData(R"({"work_timer":{"timer_classification":2}})");
  EXPECT_EQ(data->GameData().CurrentClassificationTime(), 5);
  ASSERT_NE(data->GameData().GetUserData(2), nullptr);
  EXPECT_EQ(data->GameData().GetUserData(2)->user_name, "Ren");
  EXPECT_EQ(data->GameData().GetUserData(3), nullptr);
}

// A store in a folder of its own, as the device's "Data" folder is.
class FolderIO : public common::IDataIO {
 public:
  explicit FolderIO(std::filesystem::path dir) : _dir(std::move(dir)) {}
  std::string Read(const std::string& name, const std::string& ext) override {
    // A missing file is not an error: the stream stays unopened, nothing is copied, and the result
    // is an empty string, which stands for nothing stored.
    std::ifstream in(_dir / (name + ext));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& name, const std::string& data, const std::string& ext) override {
    std::filesystem::create_directories(_dir);
    // The temporary stream closes at the end of the statement, so a following Read sees the whole
    // text. Opening it also empties the earlier copy.
    std::ofstream(_dir / (name + ext)) << data;
  }

 private:
  std::filesystem::path _dir;
};

TEST_F(WTRecordTest, TheMasterOverTwoRunsKeepsTheStoredCopyOrThePackagedOne) {
  auto dir = std::filesystem::temp_directory_path() /
             ("wt_master_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  // A folder of the same name left by an aborted run would pass for a stored copy and spoil the
  // first-run case.
  std::filesystem::remove_all(dir);
  auto io = std::make_shared<FolderIO>(dir);
  // One call plays one launch of the app: a new manager takes a reply and is destroyed. Only the
  // folder behind io lasts from call to call, so whatever a later run knows beyond its reply was
  // read from there.
  auto run = [&](const std::string& reply) {
    auto* go = engine::GameObject::Create("Masters");
    auto* masters = go->AddComponent<common::WTMasterDataManager>();
    // Has to come before SetMasterData, so that storing and reading go through the test's folder.
    masters->_master = common::WTMaster(io);
    masters->SetMasterData(reply);
    // Copied out, because the manager is gone after DestroyImmediate.
    common::WTDBMasterData m = masters->MasterData();
    engine::DestroyImmediate(go);
    return m;
  };
  // A default-constructed master holds the packaged values that the runs fall back to.
  const common::WTDBMasterData packaged;
  // First run, nothing stored: not modified keeps the packaged master.
  EXPECT_EQ(run(R"({"work_timer_master":{"not_modified":true}})").default_work_time,
            packaged.default_work_time);
  // A new master replaces the stored copy...
  auto sent = run(R"({"work_timer_master":{"not_modified":false,"version":5,
                      "default_work_time":50,"default_rest_time":10}})");
  EXPECT_EQ(sent.version, 5);
  EXPECT_EQ(sent.default_work_time, 50);
  // ...which the next run reads when the server says not modified, or sends no master.
  for (const char* reply : {R"({"work_timer_master":{"not_modified":true}})", "", "{}"}) {
    auto stored = run(reply);
    EXPECT_EQ(stored.version, 5) << reply;
    EXPECT_EQ(stored.default_rest_time, 10) << reply;
  }
  // A damaged copy keeps the packaged master.
  for (const char* damaged : {"{\"version\":5,", "[1,2]", "\"text\""}) {
    // Overwrites the good version 5 copy. The first text does not parse; the other two parse but
    // are not objects, so both kinds of damage are covered.
    io->Write(common::WTMasterData::FileName, damaged, common::WTMasterData::Extension);
    auto kept = run(R"({"work_timer_master":{"not_modified":true}})");
    EXPECT_EQ(kept.version, packaged.version) << damaged;
    EXPECT_EQ(kept.default_work_time, packaged.default_work_time) << damaged;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace work_timer::testing
