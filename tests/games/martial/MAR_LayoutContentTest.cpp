// Martial's content tables and stage layouts: what the match flow and the stage builder rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "devtools/martial/MAR_LayoutTool.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_StageObject.h"
#include "games/martial/world/MAR_StageObjectData.h"

namespace martial {
namespace {

using C = MAR_GameControllerConstants;
using K = MAR_StageObject;

// The folder comes from KESTRONA_ASSETS, or from assets under the working directory when that is
// not set. It ends in a slash, so callers append a file name directly.
std::string Assets() {
  const char* dir = std::getenv("KESTRONA_ASSETS");
  return std::string(dir ? dir : "assets") + "/content/data/MAR/";
}

// A file that cannot be opened gives an empty string and no error here. Binary mode keeps line
// endings as they are on disk.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the three tables from disk when it is made, so each test works on its own fresh copy.
struct Content {
  MAR_ModeDataList modes = MAR_Tables::LoadModes(ReadText(Assets() + "MARModeData.json"));
  MAR_RuleDataList rules = MAR_Tables::LoadRules(ReadText(Assets() + "MARRuleData.json"));
  MAR_StageDataList stages = MAR_Tables::LoadStages(ReadText(Assets() + "MARStageData.json"));

  // Unpacks one stage's layout and parses it into records. A layout that does not unpack gives an
  // empty list, so the tests that check for records catch it.
  std::vector<MAR_StageObjectData> Records(int stageId) const {
    auto text = MAR_Util::Decompress(MAR_Tables::StageLayout(stages, stageId));
    return text ? MAR_StageObjectData::ParseList(*text) : std::vector<MAR_StageObjectData>{};
  }
};

// True when p lies within margin of the (rotated) rectangle of a solid piece.
bool Inside(const MAR_StageObjectData& piece, engine::Vec2 p, float margin) {
  // Turns the point back by the piece's rotation, given in degrees, so the test can be made along
  // the piece's own axes. For a piece turned by 90, a point 2 above its centre becomes lx = 2, ly
  // = 0.
  const float a = static_cast<float>(-piece.rotation) * 3.14159265f / 180;
  engine::Vec2 d = p - piece.Position();
  float lx = d.x * std::cos(a) - d.y * std::sin(a);
  float ly = d.x * std::sin(a) + d.y * std::cos(a);
  // Half the scaled size, since distances are measured from the centre. The margin widens each
  // side, and a point exactly on the widened edge counts as outside.
  engine::Vec2 half{piece.Size().x * piece.Scale() / 2, piece.Size().y * piece.Scale() / 2};
  return std::fabs(lx) < half.x + margin && std::fabs(ly) < half.y + margin;
}

TEST(MAR_LayoutContent, TheReadableFilesGiveTheTablesLayoutsExactly) {
  Content c;
  auto table = MAR_LayoutTool::StageTable(Assets() + "stages");
  ASSERT_TRUE(table.ok) << table.error;
  MAR_StageDataList fromFiles = MAR_Tables::LoadStages(table.text);
  // The loop below indexes both lists with the same i, so their sizes must agree before it runs.
  ASSERT_EQ(fromFiles.list.size(), c.stages.list.size());
  for (size_t i = 0; i < c.stages.list.size(); ++i) {
    EXPECT_EQ(fromFiles.list[i].id, c.stages.list[i].id);
    // The layouts are compared unpacked, so a difference in the packed form alone does not fail
    // the test.
    EXPECT_EQ(MAR_Util::Decompress(fromFiles.list[i].layout),
              MAR_Util::Decompress(c.stages.list[i].layout))
        << "stage " << c.stages.list[i].id << ": run martial-layout table on the stages folder";
  }
}

TEST(MAR_LayoutContent, TheTablesHoldTheRowsTheGameNames) {
  Content c;
  const MAR_ModeData* versus = MAR_Tables::FindMode(c.modes, C::ModeIdVersus);
  ASSERT_TRUE(versus);
  EXPECT_FALSE(versus->showModeSelect);
  // Collects the kinds offered in the mode menu. Versus must exist but stay out of it, so exactly
  // three kinds are left.
  std::set<int> shownKinds;
  for (const MAR_ModeData& m : c.modes.list)
    if (m.showModeSelect) shownKinds.insert(m.mode);
  EXPECT_EQ(shownKinds, (std::set<int>{C::ModeSingle, C::ModeCoop, C::ModeClimbDown}));
  // Each party size from 1 to 4 needs at least one shown mode whose min and max take it in, or
  // that party would have nothing to choose.
  for (int players = 1; players <= 4; ++players) {
    bool any = false;
    for (const MAR_ModeData& m : c.modes.list)
      any |= m.showModeSelect && m.min <= players && players <= m.max;
    EXPECT_TRUE(any) << players << " players have no mode";
  }

  std::map<int, int> byType;
  int beginners = 0;
  for (const MAR_RuleData& r : c.rules.list) {
    ++byType[r.type];
    beginners += r.beginner;
    // An empty list means the stage is missing or its layout cannot be read, so a rule may not
    // point to it.
    EXPECT_FALSE(c.Records(r.stageId).empty()) << "rule " << r.id << " names stage " << r.stageId;
    for (int id : r.randomObjectIds) EXPECT_FALSE(MAR_LayoutTool::KindName(id).empty()) << id;
  }
  EXPECT_TRUE(MAR_Tables::FindRule(c.rules, C::RuleIdTutorial));
  EXPECT_TRUE(MAR_Tables::FindRule(c.rules, C::RuleIdClimbDown));
  // Looking up a type with no rules adds it with a count of 0, so a missing type fails here like
  // one with too few.
  EXPECT_GE(byType[C::RuleTypeGetStars], 2);
  EXPECT_GE(byType[C::RuleTypeGetStarL], 1);
  EXPECT_GE(byType[C::RuleTypeSurvival], 2);
  EXPECT_GE(beginners, 2);
}

// Every rule a mode can be played under gets a start for each of its puppets, clear of the
// boards, and each field and warp sends somewhere.
TEST(MAR_LayoutContent, EveryStageStartsEachRoleCountItsModesAllow) {
  Content c;
  for (const MAR_ModeData& m : c.modes.list) {
    for (int players = m.min; players <= m.max; ++players) {
      // Players divided by puppet capacity, rounded up: 3 players at 2 to a puppet need (3 + 1) /
      // 2 = 2 roles. Climb-down puts the whole party on one puppet.
      int roles = m.mode == C::ModeClimbDown ? 1 : (players + m.maxOnPuppet - 1) / m.maxOnPuppet;
      EXPECT_GE(static_cast<int>(m.teams.size()), roles) << "mode " << int(m.id);
      for (const MAR_RuleData& r : c.rules.list) {
        bool climb = r.type == C::RuleTypeClimbDown;
        // Climb-down rules are checked only with climb-down modes and the rest only with the
        // others, but the tutorial rule is checked under each mode.
        if (climb != (m.mode == C::ModeClimbDown) && r.id != C::RuleIdTutorial) continue;
        auto records = c.Records(r.stageId);
        int starts = 0;
        for (const auto& d : records) {
          // A puppet record's param is the role count it serves, so a stage holds a separate set
          // of starts for each count. For two roles only records with param 2 matter.
          if (d.objectId != K::Puppet || d.param != roles) continue;
          ++starts;
          for (const auto& piece : records)
            if (piece.objectId == K::Board || piece.objectId == K::Capsule ||
                piece.objectId == K::Spike) {
              // The half-unit margin keeps a start from touching a solid piece as well as from
              // lying inside it.
              EXPECT_FALSE(Inside(piece, d.Position(), 0.5f))
                  << "stage " << r.stageId << ": a start at " << d.ToString() << " is in "
                  << piece.ToString();
            }
        }
        // The count must match exactly; a spare start is as wrong as a missing one.
        EXPECT_EQ(starts, roles) << "stage " << r.stageId << " for " << roles << " roles";
      }
    }
  }
  for (const MAR_StageData& s : c.stages.list) {
    // The respawn groups are gathered in a first pass, because a field or warp may come before its
    // respawn point in the layout. Its param must then name one of them.
    std::set<int> groups;
    for (const auto& d : c.Records(s.id))
      if (d.objectId == K::Respawn) groups.insert(d.param);
    for (const auto& d : c.Records(s.id))
      if (d.objectId == K::FieldArea || d.objectId == K::Warp) {
        EXPECT_TRUE(groups.count(d.param)) << "stage " << s.id << ": " << d.ToString();
      }
  }
}

}  // namespace
}  // namespace martial
