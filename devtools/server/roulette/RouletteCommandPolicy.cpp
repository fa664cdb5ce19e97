/*
 * Decides whether a roulette command may be relayed, keeping no state between calls. Check is the
 * entry: it settles the sender's right first, then picks a body test by channel. CheckRecord tests
 * a whole record and hands each listed item to CheckItem, the same test an EditItem message gets.
 * At every level an empty optional means accepted, and a text from the inner tests becomes the
 * message of a 422 refusal.
 */
#include "devtools/server/roulette/RouletteCommandPolicy.h"

#include <array>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/buzzer_quiz/CodePoints.h"

namespace devserver::roulette {

namespace {
// Keep this in step with the channel chain in Check: a channel named only there would have its
// body tested but could be sent by any member.
constexpr std::array<std::string_view, 7> kOwnerOnly = {
    "SendGameData", "AddItem",       "RemoveItem", "EditItem",
    "RuleDecision", "RouletteStart", "EditRule"};

bool IdValid(const json& object) {
  auto id = IntMember(object, "id");
  return id && *id > 0;
}
}  // namespace

bool RouletteCommandPolicy::IsOwnerOnly(std::string_view channel) {
  for (std::string_view c : kOwnerOnly)
    if (c == channel) return true;
  return false;
}

// Returns the first fault found. An id and a ratio are required, while text and colorID may be
// absent and are tested only when present.
std::optional<std::string> RouletteCommandPolicy::CheckItem(const json& item) {
  if (!item.is_object()) return "an item must be an object";
  if (!IdValid(item)) return "an item's id must be an integer above 0";
  auto ratio = IntMember(item, "ratio");
  if (!ratio || *ratio < MinRatio || *ratio > MaxRatio) return "an item's ratio must be 1 to 10";
  auto text = item.find("text");
  if (text != item.end()) {
    if (!text->is_string()) return "an item's text must be a string";
    if (buzzer_quiz::CodePoints(text->get_ref<const std::string&>()).size() > MaxTextLength)
      return "an item's text may have at most 20 characters";
  }
  auto colorID = item.find("colorID");
  if (colorID != item.end() && !AsInt32(*colorID)) return "an item's colorID must be an integer";
  return std::nullopt;
}

// Absent members pass, so a record without _settingData or without items is accepted after the
// tests above them.
std::optional<std::string> RouletteCommandPolicy::CheckRecord(const json& record) {
  if (!record.is_object()) return "the record must be an object";
  auto angle = record.find("_rouletteAngle");
  if (angle != record.end()) {
    auto value = AsInt32(*angle);
    // The upper bound is exclusive: 35999 is 359.99 degrees, and a full turn has to be sent as 0.
    if (!value || *value < 0 || *value >= AngleSteps) return "_rouletteAngle must be 0 to 35999";
  }
  auto result = record.find("_rouletteResultID");
  if (result != record.end() && !AsInt32(*result)) return "_rouletteResultID must be an integer";
  auto state = record.find("_currentState");
  if (state != record.end() && !state->is_string()) return "_currentState must be a string";
  auto setting = record.find("_settingData");
  if (setting == record.end()) return std::nullopt;
  if (!setting->is_object()) return "_settingData must be an object";
  auto items = setting->find("items");
  if (items == setting->end()) return std::nullopt;
  if (!items->is_array()) return "_settingData.items must be an array";
  if (items->size() > static_cast<std::size_t>(MaxItems)) return "at most 100 items";
  for (const json& item : *items)
    if (auto fault = CheckItem(item)) return fault;
  return std::nullopt;
}

std::optional<RouletteCommandPolicy::Refusal> RouletteCommandPolicy::Check(bool senderIsOwner,
                                                                           std::string_view channel,
                                                                           const json* message) {
  if (IsOwnerOnly(channel) && !senderIsOwner)
    return Refusal{403, "only the session's owner may send " + std::string(channel)};
  std::optional<std::string> fault;
  if (channel == "AddItem" || channel == "RemoveItem") {
    if (!message || !message->is_object() || !IdValid(*message))
      fault = "the message must be {\"id\": an integer above 0}";
  } else if (channel == "EditItem") {
    fault = message ? CheckItem(*message) : "the message must be an item";
  } else if (channel == "SendGameData" || channel == "RouletteStart") {
    fault = message ? CheckRecord(*message) : "the message must be the whole record";
  } else if (channel == "RuleDecision" || channel == "EditRule") {
    // These two channels may come with no message or with JSON null; anything else must pass as a
    // record. A channel that no branch names leaves fault empty and is relayed untested.
    if (message && !message->is_null()) fault = CheckRecord(*message);
  }
  if (fault) return Refusal{422, *fault};
  return std::nullopt;
}

}  // namespace devserver::roulette
