/*
 * Checks which roulette commands the policy lets through, by sender and by message content. A
 * helper turns the policy's answer into an optional HTTP status, where no value means the command
 * is allowed. One test covers the sender's right to use a channel, the other runs a table of owner
 * messages around the accepted limits.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/server/roulette/RouletteCommandPolicy.h"

namespace devserver::roulette {
namespace {

using nlohmann::json;

// A null message reaches the policy as a null body, which is not the same as an empty object. The
// text must be valid JSON, since parse throws otherwise.
std::optional<unsigned> Status(bool owner, const char* channel, const char* message) {
  std::optional<json> body;
  if (message) body = json::parse(message);
  auto refusal = RouletteCommandPolicy::Check(owner, channel, body ? &*body : nullptr);
  if (!refusal) return std::nullopt;
  return refusal->status;
}

TEST(RouletteCommandPolicy, OnlyTheOwnerMaySendTheWheelsCommands) {
  for (const char* channel : {"SendGameData", "AddItem", "RemoveItem", "EditItem", "RuleDecision",
                              "RouletteStart", "EditRule"}) {
    EXPECT_EQ(Status(false, channel, R"({"id":1})"), 403u) << channel;
    // The owner gets 422 for an AddItem without a message, so 403 here shows that ownership is
    // judged before content.
    EXPECT_EQ(Status(false, channel, nullptr), 403u) << channel;
  }
  EXPECT_EQ(Status(false, "RequestGameData", nullptr), std::nullopt);
  EXPECT_EQ(Status(true, "RequestGameData", nullptr), std::nullopt);
}

TEST(RouletteCommandPolicy, TheOwnersMessagesMustBeOnesAClientCanApply) {
  struct Case {
    const char* channel;
    const char* message;
    std::optional<unsigned> status;
  };
  // Builds 101 items with ids from 1 to 101 and ratio 1. No id or ratio is out of range, which
  // leaves the length of the list as the point of the case. The string must outlive the table
  // below, which keeps only its c_str pointer.
  const std::string hundred = [] {
    std::string items;
    for (int i = 1; i <= 101; ++i)
      items += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"ratio":1})";
    return R"({"_settingData":{"items":[)" + items + "]}}";
  }();
  // Limits are tested in pairs: ratio 10 passes and 11 fails, angle 35999 passes and 36000 fails.
  // The text of 20 characters passes though it takes 60 bytes in UTF-8, and 21 characters fail, so
  // the limit counts characters and not bytes.
  const std::vector<Case> cases = {
      {"AddItem", R"({"id":1})", std::nullopt},
      {"AddItem", R"({"id":0})", 422u},
      {"AddItem", R"({"id":-4})", 422u},
      {"AddItem", R"({"id":"3"})", 422u},
      {"AddItem", nullptr, 422u},
      {"RemoveItem", R"({"id":2147483647})", std::nullopt},
      {"RemoveItem", R"([1])", 422u},
      {"EditItem", R"({"id":3,"ratio":10,"text":"ラーメン","colorID":3})", std::nullopt},
      {"EditItem", R"({"id":3,"ratio":11,"text":"","colorID":3})", 422u},
      {"EditItem", R"({"id":3,"ratio":0,"text":"","colorID":3})", 422u},
      {"EditItem", R"({"id":3,"ratio":1,"text":"一二三四五六七八九十一二三四五六七八九十"})",
       std::nullopt},
      {"EditItem", R"({"id":3,"ratio":1,"text":"一二三四五六七八九十一二三四五六七八九十一"})",
       422u},
      {"EditItem", R"({"id":3,"ratio":1,"text":7})", 422u},
      {"EditItem", nullptr, 422u},
      {"RouletteStart", R"({"_rouletteResultID":1,"_rouletteAngle":35999})", std::nullopt},
      {"RouletteStart", R"({"_rouletteResultID":1,"_rouletteAngle":36000})", 422u},
      {"RouletteStart", R"({"_rouletteResultID":1,"_rouletteAngle":-1})", 422u},
      {"RouletteStart", nullptr, 422u},
      {"SendGameData", R"({"_settingData":{"items":[{"id":1,"ratio":2,"text":"A"}]}})",
       std::nullopt},
      {"SendGameData", R"({"_settingData":{"items":[{"id":0,"ratio":2}]}})", 422u},
      {"SendGameData", R"({"_settingData":{"items":{}}})", 422u},
      {"SendGameData", hundred.c_str(), 422u},
      {"RuleDecision", nullptr, std::nullopt},
      {"RuleDecision", R"({"_settingData":{"items":[{"id":1,"ratio":12}]}})", 422u},
      {"EditRule", nullptr, std::nullopt},
      {"EditRule", R"({"_currentState":"roulette.RLTStateGameMain"})", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Status(true, c.channel, c.message), c.status)
        << c.channel << " " << (c.message ? c.message : "(none)");
}

}  // namespace
}  // namespace devserver::roulette
