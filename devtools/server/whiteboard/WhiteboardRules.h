#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devtools/server/GameRules.h"

namespace devserver::whiteboard {

// How much a board holds and when it asks to compact.
struct WhiteboardSettings {
  std::size_t capacity = 2000;        // stored events; a full board refuses with 422
  std::size_t unifyThreshold = 400;   // stored events past which a reply asks to compact
  int leaveCount = 20;                // the newest events a compaction leaves alone
  std::size_t keptRequestKeys = 512;  // per board, for replies to resent Adds
};

// The whiteboard's server side: one board per session, kept while the session lives. Members
// post Add, Clear and Undo events, which get strictly increasing ids and are pushed to the
// other members; past a threshold a reply asks its sender to compact the history into one
// snapshot, which only that member may send.
class WhiteboardRules : public GameRules {
 public:
  static constexpr const char* kFamily = "whiteboard";
  static constexpr const char* kEventChannel = "WhiteboardEvent";
  static constexpr const char* kAdd = "WhiteboardEvent::Add";
  static constexpr const char* kClear = "WhiteboardEvent::Clear";
  static constexpr const char* kUndo = "WhiteboardEvent::Undo";
  static constexpr const char* kUnify = "WhiteboardEvent::Unify";
  static constexpr int kWidth = 512;
  static constexpr int kHeight = 1080;
  static constexpr std::size_t kMaxSamples = 200;

  using Settings = WhiteboardSettings;
  explicit WhiteboardRules(Settings settings = {}) : _settings(settings) {}
  std::string Family() const override { return kFamily; }
  GameReply Handle(GameContext& context, const GameRequest& request) const override;

 private:
  struct Event {
    std::string type;
    std::string data;
    int id = 0;
    int userId = 0;
    bool undone = false;
  };
  struct Board {
    std::vector<Event> events;  // in id order
    int lastId = 0;
    int unifyMember = 0;  // the member asked to compact, 0 when none
    int askedAtId = 0;
    std::map<std::string, nlohmann::json> replies;  // request key -> the reply sent
    std::deque<std::string> keyOrder;
  };

  Board& BoardOf(GameContext& context) const;
  GameReply Post(GameContext& context, Board& board, const GameRequest& request) const;
  GameReply Unify(GameContext& context, Board& board, const GameRequest& request) const;
  GameReply History(GameContext& context, const Board& board, const GameRequest& request) const;
  // Stores a new event, pushes it to the others and makes the sender's reply.
  GameReply Store(GameContext& context, Board& board, Event event) const;
  nlohmann::json Message(const GameContext& context, const Event& event, bool unifyRequest) const;
  static bool ValidSamples(const std::string& data);
  static bool ValidSnapshot(const std::string& data);

  Settings _settings;
  mutable std::map<int, Board> _boards;  // by session id
};

}  // namespace devserver::whiteboard
