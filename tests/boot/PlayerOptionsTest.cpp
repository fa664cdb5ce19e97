#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/kestrona-player/PlayerOptions.h"

namespace {

struct RulesCase {
  std::vector<std::string> args;
  bool accepted;
};

TEST(PlayerOptions, RulesComeWithAnUnattendedSeatOfEitherRole) {
  const RulesCase cases[] = {
      {{"--start", "owner", "--rules", "5,3"}, true},
      // The memory game's other seats take their own turns.
      {{"--start", "other", "--rules", "12,1"}, true},
      {{"--hosted", "--rules", "5,3"}, true},
      {{"--rules", "5,3"}, false},
  };
  for (const auto& c : cases) {
    ParsedOptions parsed = ParsePlayerOptions(c.args);
    EXPECT_EQ(parsed.options.has_value(), c.accepted) << c.args[0] << " " << c.args[1];
    if (parsed.options) {
      EXPECT_EQ(parsed.options->rules.size(), 2u);
    }
  }
}

}  // namespace
