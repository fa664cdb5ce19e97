/*
 * Requests for the master data are answered here, and commands are checked against the turn kept
 * in the game's record. Handle routes a request to Master, while CheckCommand asks
 * ZorbekCommandPolicy for a verdict and stores the turn that follows from a broadcast.
 */
#include "devtools/server/zorbek/ZorbekRules.h"

#include <charconv>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/zorbek/ZorbekCommandPolicy.h"
#include "devtools/server/zorbek/ZorbekMaster.h"

namespace devserver::zorbek {

namespace http = boost::beast::http;

namespace {
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number that fits an int: "12" gives 12, while "12a", "+1", an empty
  // text and an overflowing number give nothing.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

int ZorbekRules::AppId() const { return ZorbekCommandPolicy::AppId; }

nlohmann::json ZorbekRules::NewRecord(GameContext&) const {
  return {{"turn_open", false}, {"turn_user_id", 0}};
}

GameReply ZorbekRules::Master(const GameRequest& request) const {
  auto it = request.query.find("version");
  // A client that sends no version counts as having version 0, which differs from the default
  // version 1 and so gets the full data.
  std::optional<int> version =
      it == request.query.end() ? std::optional<int>(0) : ParseInt(it->second);
  if (!version) return GameReply::Error(422, "version must be an integer");
  int current = MasterVersion();
  if (*version == current)
    return GameReply{200, {{"zorbek_master", {{"version", current}, {"not_modified", true}}}}};
  return GameReply{200, {{"zorbek_master", ZorbekMaster::Build(current)}}};
}

GameReply ZorbekRules::Handle(GameContext&, const GameRequest& request) const {
  if (request.path.size() == 1 && request.path[0] == "master") {
    if (request.method != http::verb::get) return GameReply::Error(405, "only GET");
    return Master(request);
  }
  return GameReply::Error(404, "unknown path");
}

std::optional<GameReply> ZorbekRules::CheckCommand(GameContext& context,
                                                   const GameCommand& command) const {
  nlohmann::json& record = context.Record();
  ZorbekCommandPolicy::Turn turn{record.value("turn_open", false), record.value("turn_user_id", 0)};
  ZorbekCommandPolicy::Sender sender{context.UserId(), context.IsOwner(), context.IsObserver()};
  // A refused command returns before the record is touched, so it cannot change the turn.
  if (auto refusal = ZorbekCommandPolicy::Check(sender, turn, command.channel, command.message))
    return GameReply::Error(refusal->status, refusal->message);
  if (ZorbekCommandPolicy::IsBroadcast(command.channel)) {
    turn = ZorbekCommandPolicy::AfterBroadcast(turn, command.channel, command.message);
    // The record is held by reference, so the new turn is what the next command is checked
    // against.
    record["turn_open"] = turn.open;
    record["turn_user_id"] = turn.userId;
  }
  return std::nullopt;
}

}  // namespace devserver::zorbek
