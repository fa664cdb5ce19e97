#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "devtools/server/GameRules.h"

namespace devserver::work_timer {

// The work timer's server side: one shared work and rest schedule per session that any player
// may start, stop and restart, and the members with their stay and status comment. The server
// switches the phases when their time is up. Every reply and push carries the whole record under
// "work_timer", stamped with the server's time; pushes go to every member.
class WorkTimerRules : public GameRules {
 public:
  static constexpr const char* kFamily = "work_timer";
  static constexpr int kAppId = 26;
  static constexpr const char* kStartTimer = "WorkTimerStartTimer";
  static constexpr const char* kStopTimer = "WorkTimerStopTimer";
  static constexpr const char* kRestartTimer = "WorkTimerRestartTimer";
  static constexpr const char* kEndTimer = "WorkTimerEndTimer";
  static constexpr const char* kSetComment = "WorkTimerSetComment";
  static constexpr const char* kJoinUser = "WorkTimerJoinUser";
  static constexpr const char* kUsersUpdated = "WorkTimerUsersUpdated";
  static constexpr const char* kPhaseDeadline = "phase";

  // The master the clients cache; a request with its version is answered "not_modified".
  static constexpr int kMasterVersion = 1;
  static constexpr int kDefaultWorkTime = 25;
  static constexpr int kDefaultRestTime = 5;
  static constexpr int kMinTime = 1;
  static constexpr int kMaxTime = 99;
  static constexpr std::size_t kMaxCommentUnits = 12;

  // Phases and statuses as the clients number them.
  enum Classification { kNone = 0, kWork = 1, kRest = 2 };
  enum Status { kStatusNone = 0, kPlay = 1, kStop = 2 };

  std::string Family() const override { return kFamily; }
  int AppId() const override { return kAppId; }
  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserJoined(GameContext& context) const override;
  void OnUserLeft(GameContext& context) const override;
  void OnDeadline(GameContext& context, std::string_view name) const override;

  static nlohmann::json Master();
  // UTF-16 code units of a UTF-8 text: a character outside the basic plane counts two.
  static std::size_t Utf16Units(std::string_view utf8);

 private:
  GameReply Start(GameContext& context, const GameRequest& request) const;
  GameReply Stop(GameContext& context) const;
  GameReply Restart(GameContext& context) const;
  GameReply End(GameContext& context) const;
  GameReply SetComment(GameContext& context, const GameRequest& request) const;

  nlohmann::json& GameRecord(GameContext& context) const;
  // The record stamped with the server's time, wrapped as every reply and push carries it.
  static nlohmann::json Stamped(GameContext& context, nlohmann::json& record);
  static GameReply Reply(GameContext& context, nlohmann::json& record) {
    return {200, Stamped(context, record)};
  }
  static void PushAll(GameContext& context, const char* channel, nlohmann::json& record);
  static nlohmann::json Member(GameContext& context, int userId);
  static double NowMs(GameContext& context);
  static double PhaseMs(const nlohmann::json& record);
};

}  // namespace devserver::work_timer
