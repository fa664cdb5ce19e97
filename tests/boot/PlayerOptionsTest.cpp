/*
 * Checks how command-line arguments become the player's options, and which combinations are
 * refused. Each test hands ParsePlayerOptions a list of arguments; a refused list comes back with
 * no options, and an accepted one is read field by field. The chat group is a second step, worked
 * out by ChatGroupOf from options already parsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/kestrona-player/PlayerOptions.h"

namespace {

// One argument list and its outcome; `values` is the number of rules expected and is only looked
// at when the list is accepted.
struct RulesCase {
  std::vector<std::string> args;
  bool accepted;
  std::size_t values = 2;
};

// Rules need "--start" or "--hosted" beside them, and one to three values. A zero, an empty piece
// or a fourth value refuses the whole list: "3,,10" isn't read as two values.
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
      // Martial's seed, versus points and play seconds.
      {{"--start", "owner", "--rules", "3,1,10"}, true, 3},
      {{"--start", "owner", "--rules", "3,1,10,4"}, false},
      {{"--start", "owner", "--rules", "3,,10"}, false},
  };
  // The failure message reads the first two arguments, so each row needs at least two.
  for (const auto& c : cases) {
    ParsedOptions parsed = ParsePlayerOptions(c.args);
    EXPECT_EQ(parsed.options.has_value(), c.accepted) << c.args[0] << " " << c.args[1];
    if (parsed.options) {
      EXPECT_EQ(parsed.options->rules.size(), c.values) << c.args.back();
    }
  }
}

// Names are matched exactly, so a capital letter or the mode's number is refused. Without the flag
// the mode stays unset, which callers can tell apart from a chosen Friend.
TEST(PlayerOptions, TheMatchingModeIsFriendOrVersus) {
  using Mode = common::Constants::MatchingMode;
  EXPECT_EQ(ParsePlayerOptions({"--matching", "versus"}).options->matching, Mode::Versus);
  EXPECT_EQ(ParsePlayerOptions({"--matching", "friend"}).options->matching, Mode::Friend);
  EXPECT_FALSE(ParsePlayerOptions({}).options->matching.has_value());
  for (const char* bad : {"Versus", "2", ""})
    EXPECT_FALSE(ParsePlayerOptions({"--matching", bad}).options.has_value()) << bad;
}

// Versus players are paired by number: 1 and 2 share the first group, 3 and 4 the second. A group
// given by name wins over the pairing.
TEST(PlayerOptions, VersusPlayersEnterTheirOwnGroupOfTwoUnlessOneIsNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string group;
  };
  const Case cases[] = {
      {{"--player", "3"}, "Kestrona Party"},
      {{"--matching", "friend", "--player", "3"}, "Kestrona Party"},
      {{"--matching", "versus"}, "Kestrona Versus 1"},
      {{"--matching", "versus", "--player", "2"}, "Kestrona Versus 1"},
      {{"--matching", "versus", "--player", "3"}, "Kestrona Versus 2"},
      {{"--matching", "versus", "--player", "4"}, "Kestrona Versus 2"},
      // The local server seeds two groups of two; a fifth player stays in the party.
      {{"--matching", "versus", "--player", "5"}, "Kestrona Party"},
      {{"--matching", "versus", "--player", "4", "--group", "Talk"}, "Talk"},
  };
  for (const auto& c : cases) {
    ParsedOptions parsed = ParsePlayerOptions(c.args);
    // Stops before the options are dereferenced below, and shows the parser's own error.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(ChatGroupOf(*parsed.options), c.group) << c.args.back();
  }
  // An empty name is refused and doesn't fall back to the default group.
  EXPECT_FALSE(ParsePlayerOptions({"--group", ""}).options);
}

TEST(PlayerOptions, ExitAtTheFirstStateIsAFlagOnEitherRoad) {
  // The element type is spelled out because a range-for can't deduce it from nested braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--hosted", "--headless", "--exit-at-first-state"},
        std::vector<std::string>{"--exit-at-first-state", "--app", "buzzer_quiz"}}) {
    ParsedOptions parsed = ParsePlayerOptions(args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->exitAtFirstState);
  }
  EXPECT_FALSE(ParsePlayerOptions({"--hosted"}).options->exitAtFirstState);
  // The flag takes no value, so the word after it is a stray argument and refuses the list.
  EXPECT_FALSE(ParsePlayerOptions({"--exit-at-first-state", "now"}).options);
}

}  // namespace
