#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/kestrona-player/PlayerOptions.h"

namespace {

struct RulesCase {
  std::vector<std::string> args;
  bool accepted;
  std::size_t values = 2;
};

TEST(PlayerOptions, RulesComeWithAnUnattendedSeatOfEitherRole) {
  const RulesCase cases[] = {
      {{"--start", "owner", "--rules", "5,3"}, true},
      // The memory game's other seats take their own turns.
      {{"--start", "other", "--rules", "12,1"}, true},
      {{"--hosted", "--rules", "5,3"}, true},
      {{"--rules", "5,3"}, false},
      // Speed and the drawing quiz read one value.
      {{"--start", "owner", "--rules", "2"}, true, 1},
      {{"--start", "owner", "--rules", "0"}, false},
      {{"--start", "owner", "--rules", "2,"}, false},
      {{"--start", "owner", "--rules", ",2"}, false},
  };
  for (const auto& c : cases) {
    ParsedOptions parsed = ParsePlayerOptions(c.args);
    EXPECT_EQ(parsed.options.has_value(), c.accepted) << c.args[0] << " " << c.args[1];
    if (parsed.options) {
      EXPECT_EQ(parsed.options->rules.size(), c.values) << c.args.back();
    }
  }
}

TEST(PlayerOptions, TheMatchingModeIsFriendOrVersus) {
  using Mode = common::Constants::MatchingMode;
  EXPECT_EQ(ParsePlayerOptions({"--matching", "versus"}).options->matching, Mode::Versus);
  EXPECT_EQ(ParsePlayerOptions({"--matching", "friend"}).options->matching, Mode::Friend);
  EXPECT_FALSE(ParsePlayerOptions({}).options->matching.has_value());
  for (const char* bad : {"Versus", "2", ""})
    EXPECT_FALSE(ParsePlayerOptions({"--matching", bad}).options.has_value()) << bad;
}

}  // namespace
