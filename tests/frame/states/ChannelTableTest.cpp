/*
 * Checks a table that ties a channel name to a kind, a printable name and up to two actions: a
 * method of the scene, then a free function that changes state. Both sorts of action write to the
 * shared steps list, so its order shows the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/states/ChannelTable.h"

namespace {

enum class Kind { None, Created, Next, Restart };

std::vector<std::string> steps;

struct Scene {
  void StopTimer() { steps.push_back("stop"); }
  void Clear() { steps.push_back("clear"); }
};
void GotoStart() { steps.push_back("goto start"); }
void GotoSync() { steps.push_back("goto sync"); }

constexpr Channel<Kind, Scene> kRows[] = {
    {"GameCreated", Kind::Created, "Create"},
    {"GameNext", Kind::Next, "Next", &Scene::StopTimer, &GotoStart},
    {"GameRestart", Kind::Restart, "Restart", &Scene::Clear, &GotoSync},
};
constexpr ChannelTable<Kind, Scene> kTable(kRows);

}  // namespace

TEST(ChannelTable, MapsChannelsToKindsAndRunsTheRowsStepBeforeItsStateChange) {
  EXPECT_EQ(kTable.ToKind("GameNext"), Kind::Next);
  // The known name is the end of this one, so a match on part of a channel would be wrong.
  EXPECT_EQ(kTable.ToKind("OtherGameNext"), std::nullopt);
  EXPECT_EQ(kTable.ToKind(""), std::nullopt);
  EXPECT_EQ(kTable.Name(Kind::Restart), "Restart");
  EXPECT_EQ(kTable.Name(Kind::None), "Unknown");

  Scene scene;
  steps.clear();
  kTable.Dispatch(scene, Kind::Created);  // a row with nothing to do
  kTable.Dispatch(scene, Kind::None);     // a kind without a row
  EXPECT_TRUE(steps.empty());
  kTable.Dispatch(scene, Kind::Next);
  kTable.Dispatch(scene, Kind::Restart);
  EXPECT_EQ(steps, (std::vector<std::string>{"stop", "goto start", "clear", "goto sync"}));
}
