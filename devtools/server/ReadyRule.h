#pragma once
#include <string>

#include "devtools/server/GameRules.h"

namespace devserver {

// The rule every server-driven game shares: the record's `user_ids` are the session's players,
// `ready_user_ids` those that reported ready. Each game names its record key and channels.
class ReadyRule {
 public:
  // usersUpdatedChannel empty: a join or leave changes the record without a push.
  ReadyRule(std::string recordKey, std::string readyChannel, std::string usersUpdatedChannel = {});

  // PATCH ".../ready": the caller is added once; the whole record is pushed to every member on
  // the ready channel and returned. Observers do not take part and are refused.
  GameReply Ready(GameContext& context) const;
  // A player joins `user_ids`; an observer leaves both lists.
  void UserJoined(GameContext& context) const;
  // The user leaves both lists, so the others never wait for them.
  void UserLeft(GameContext& context) const;

  // {recordKey: record}, the shape of every reply and push of a game.
  nlohmann::json Wrap(const nlohmann::json& record) const;
  const std::string& RecordKey() const { return _recordKey; }

  static void EnsureLists(nlohmann::json& record);
  // The two lists, then every member of `defaults` that the record lacks or holds with another
  // type, so that a game's rules can read its record without checks.
  static void EnsureMembers(nlohmann::json& record, const nlohmann::json& defaults);
  static bool Contains(const nlohmann::json& list, int id);
  static void Remove(nlohmann::json& list, int id);

 private:
  std::string _recordKey;
  std::string _readyChannel;
  std::string _usersUpdatedChannel;
};

// Rules of a game family that only has the shared requests: PATCH "ready" and GET of the record.
// Games derive from it and pass the requests they do not handle themselves to Handle.
class ReadyGameRules : public GameRules {
 public:
  ReadyGameRules(std::string family, std::string readyChannel,
                 std::string usersUpdatedChannel = {});
  std::string Family() const override { return _family; }
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserJoined(GameContext& context) const override { _ready.UserJoined(context); }
  void OnUserLeft(GameContext& context) const override { _ready.UserLeft(context); }

 protected:
  const ReadyRule& Ready() const { return _ready; }

 private:
  std::string _family;
  ReadyRule _ready;
};

}  // namespace devserver
