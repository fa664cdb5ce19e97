/*
 * Exercises the roulette record from both ends: the plain JSON conversion of records, items and
 * the colour table, and the manager that owns the live record. The plain tests need no world. The
 * RLTManager tests start a world, subscribe to the manager's signals and compare the resulting
 * event log with the record, so they check which signal fires as well as what is stored.
 * Initialize comes first wherever a test relies on the starting item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "games/roulette/data/RLTColorData.h"
#include "games/roulette/data/RLTGameData.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "support/LoggedWorld.h"

namespace roulette {
namespace {

// Serves as input and as expected output, so key order and the lack of spaces matter. The adjacent
// raw strings join into one text without a line break. The angle counts hundredths of a degree:
// 27010 is 270.10 degrees.
constexpr const char* kSample =
    R"({"_currentState":"roulette.RLTStateGameMain","_rouletteResultID":2,"_rouletteAngle":27010,)"
    R"("_settingData":{"items":[{"id":1,"ratio":1,"text":"A","colorID":1},)"
    R"({"id":2,"ratio":3,"text":"B","colorID":2}]}})";

TEST(RLTGameData, ReadsAndWritesTheSampleRecordByteForByte) {
  auto data = RLTGameData::FromJson(kSample);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->_currentState, "roulette.RLTStateGameMain");
  EXPECT_EQ(data->_rouletteResultID, 2);
  EXPECT_EQ(data->_rouletteAngle, 27010);
  ASSERT_EQ(data->_settingData.items.size(), 2u);
  EXPECT_EQ(data->_settingData.items[1].ratio, 3);
  EXPECT_EQ(data->ToJson(), kSample);
}

// A default record is already complete: it names the title loading state and writes its list as []
// instead of leaving the key out, so its own output can be read back.
TEST(RLTGameData, AnEmptyListAndAnEmptyTextKeepTheirForm) {
  RLTGameData data;
  EXPECT_EQ(data.ToJson(),
            R"({"_currentState":"roulette.RLTStateTitleLoading","_rouletteResultID":0,)"
            R"("_rouletteAngle":0,"_settingData":{"items":[]}})");
  auto back = RLTGameData::FromJson(data.ToJson());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->_settingData.items.empty());
  EXPECT_EQ(ItemJson({5, 1, "", 5}), R"({"id":5,"ratio":1,"text":"","colorID":5})");
  EXPECT_EQ(ItemJson({6, 2, "ラーメン", 6}), R"({"id":6,"ratio":2,"text":"ラーメン","colorID":6})");
}

TEST(RLTGameData, TextsThatAreNoObjectGiveNoRecord) {
  // Broken JSON and valid JSON of another kind (array, number, string) are treated alike: the
  // caller gets no record instead of a default one.
  for (const char* text : {"", "[]", "12", "{", "\"x\""}) {
    EXPECT_FALSE(RLTGameData::FromJson(text)) << text;
    EXPECT_FALSE(ItemFromJson(text)) << text;
  }
}

// A bad or missing colour spoils only its own lookup. The row stays in the table, which is why the
// size is still 3.
TEST(RLTColorData, UnreadableColoursAreOpaqueBlack) {
  auto master = RLTColorData::FromJson(
      R"({"data":[{"id":0,"color":"#FF8000"},{"id":1,"color":"orangeish"},{"id":2}]})");
  ASSERT_EQ(master.data.size(), 3u);
  EXPECT_EQ(master.data[0].GetColor(), engine::Color::FromRGBA8(0xFF, 0x80, 0x00));
  EXPECT_EQ(master.data[1].GetColor(), engine::Color::Black());
  EXPECT_EQ(master.data[2].GetColor(), engine::Color::Black());
  EXPECT_TRUE(RLTColorData::FromJson("not json").data.empty());
}

// The world base is constructed before the members, so the manager can be created in a member
// initializer. Every signal appends to one log, which keeps the order between different kinds
// visible.
struct RLTManager : LoggedWorld {
  RLTGameDataManager* data =
      engine::GameObject::Create("RLTGameDataManager")->AddComponent<RLTGameDataManager>();
  std::vector<std::string> events;
  std::vector<engine::Connection> connections;

  RLTManager() {
    // Builds one listener per kind. The pointer is captured by value and refers to a string
    // literal, so it stays valid after the constructor returns.
    auto note = [this](const char* kind) {
      return [this, kind](const RLTSettingData::ItemData& item) {
        events.push_back(std::string(kind) + " " + std::to_string(item.id));
      };
    };
    connections.push_back(data->_onAddListener.Connect(note("add")));
    connections.push_back(data->_onRemoveListener.Connect(note("remove")));
    connections.push_back(data->_onItemListener.Connect(note("item")));
    connections.push_back(data->_onUpdateListener.Connect(
        [this](const RLTGameData&) { events.push_back("update"); }));
  }
};

// The second call must change nothing: still one item, and a single "add 1" in the log.
TEST_F(RLTManager, InitializeMakesOneEmptyItemOnce) {
  data->Initialize();
  data->Initialize();
  ASSERT_EQ(data->Items().size(), 1u);
  EXPECT_EQ(data->Items()[0].id, 1);
  EXPECT_EQ(data->Items()[0].ratio, 1);
  EXPECT_EQ(data->Items()[0].text, "");
  EXPECT_EQ(data->NextItemID(), 2);
  EXPECT_EQ(data->CurrentState(), "roulette.RLTStateTitleLoading");
  EXPECT_EQ(events, std::vector<std::string>{"add 1"});
}

// Adding a known id and setting a known id both report "item"; setting an unknown id reports
// "add". Removing id 42, which is not in the list, reports nothing, so six events come from seven
// calls.
TEST_F(RLTManager, ItemMessagesChangeTheListInPlace) {
  data->Initialize();
  data->AddItem(2, "", 1);
  data->AddItem(2, "", 1);  // a repeated message only refreshes the item
  data->SetItemData({2, 4, "Sushi", 77});
  data->SetItemData({9, 3, "Curry", 1});  // unknown: added, colour from the id
  data->RemoveItem(1);
  data->RemoveItem(42);
  EXPECT_EQ(events,
            (std::vector<std::string>{"add 1", "add 2", "item 2", "item 2", "add 9", "remove 1"}));
  ASSERT_EQ(data->Items().size(), 2u);
  EXPECT_EQ(data->Items()[0].text, "Sushi");
  EXPECT_EQ(data->Items()[0].colorID, 77);
  EXPECT_EQ(data->Items()[1].colorID, 9);
  EXPECT_EQ(data->Items()[1].ratio, 3);
}

// The next id is one above the highest seen: 7 gives 8, the later 3 does not lower it, and a whole
// record holding 12 raises it to 13.
TEST_F(RLTManager, TheNextIdNeverFallsBelowAReceivedOne) {
  data->Initialize();
  data->AddItem(7, "", 1);
  data->AddItem(3, "", 1);
  EXPECT_EQ(data->NextItemID(), 8);
  data->SetGameData(R"({"_settingData":{"items":[{"id":12,"ratio":1,"text":"","colorID":12}]}})");
  EXPECT_EQ(data->NextItemID(), 13);
}

// The lower limit applies on all three ways in: an item update, an add and a whole record. Items
// in that record may also lack text and colorID.
TEST_F(RLTManager, ReceivedRatiosBelowOneCountAsOne) {
  data->Initialize();
  data->SetItemData({1, 0, "", 1});
  EXPECT_EQ(data->Items()[0].ratio, 1);
  data->AddItem(2, "", -5);
  EXPECT_EQ(data->Items()[1].ratio, 1);
  data->SetGameData(R"({"_settingData":{"items":[{"id":1,"ratio":-3},{"id":2,"ratio":0}]}})");
  for (const auto& item : data->Items()) EXPECT_EQ(item.ratio, 1);
}

// A rejected text leaves the list alone and fires no signal; only the accepted sample ends in
// "update".
TEST_F(RLTManager, AnEmptyOrBrokenRecordKeepsTheCurrentOne) {
  data->Initialize();
  data->SetGameData("");
  data->SetGameData("{broken");
  EXPECT_EQ(data->Items().size(), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"add 1"});
  data->SetGameData(kSample);
  EXPECT_EQ(events.back(), "update");
  EXPECT_EQ(data->GameDataJson(), kSample);
}

// With two rows for id 1 the first wins, so the white one is ignored.
TEST_F(RLTManager, ColourLookupsFallBackToOpaqueBlack) {
  data->SetColorMaster(R"({"data":[{"id":1,"color":"#102030"},{"id":1,"color":"#FFFFFF"}]})");
  EXPECT_EQ(data->GetColor(1), engine::Color::FromRGBA8(0x10, 0x20, 0x30));
  EXPECT_EQ(data->GetColor(2), engine::Color::Black());
}

}  // namespace
}  // namespace roulette
