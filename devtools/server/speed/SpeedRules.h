#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "devtools/server/ReadyRule.h"

namespace devserver::speed {

// Speed's server side: the owner deals, every player sheds cards onto the shared piles at once
// and the server judges each play, deals the piles anew when nobody can play and ranks the
// players as they clear. Every change raises `processing_id` by one and goes to every member
// with the whole record under "speed"; a refused request changes nothing.
class SpeedRules : public ReadyGameRules {
 public:
  static constexpr const char* kFamily = "speed";
  static constexpr const char* kReady = "SpeedReady";
  static constexpr const char* kCreated = "SpeedCreated";
  static constexpr const char* kDealt = "SpeedDealt";
  static constexpr const char* kPlay = "SpeedPlay";
  static constexpr const char* kUsersUpdated = "SpeedUsersUpdated";
  static constexpr int kAppId = 11;
  // Seconds from start_time to the clock's zero, before which no play counts.
  static constexpr int kOffsetTime = 5;
  static constexpr int kHandSlots = 4;
  static constexpr int kInformationInterval = 5;

  // The deal of one game, before it is written into the record.
  struct Deal {
    nlohmann::json cards = nlohmann::json::array();   // card_all_list
    nlohmann::json hands = nlohmann::json::array();   // hand_list
    nlohmann::json decks = nlohmann::json::array();   // deck_list
    nlohmann::json fields = nlohmann::json::array();  // field_list
    std::vector<int> reserve;                         // face-down pile cards, drawn from the back
    int cardsEach = 0;
  };

  explicit SpeedRules(unsigned seed = std::random_device{}());

  int AppId() const override { return kAppId; }
  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserJoined(GameContext& context) const override;
  void OnUserLeft(GameContext& context) const override;

  // The master: per player count the pile counts the owner may choose.
  static nlohmann::json Master();
  static std::vector<int> FieldChoices(int players);
  // Cards each player gets: 20 of one deck for two, of two decks 26 for three and 22 for four.
  static int CardsEach(int players);
  // A deal for these players and piles in which someone can play; empty cards when the count
  // of players is outside 2 to 4.
  static Deal MakeDeal(const std::vector<int>& players, int fields, std::mt19937& random);
  // King and ace are adjacent.
  static bool IsAdjacent(int a, int b);
  // Someone still playing holds a card one away from a pile's top.
  static bool SomeoneCanPlay(const nlohmann::json& record);

  // PATCH "test/ready" of the session: marks every player ready.
  GameReply TestReady(GameContext& context) const;

 private:
  struct SessionExtra {
    std::vector<int> reserve;
    std::map<int, std::pair<int, int>> lastPlay;  // user -> (card, placement)
  };

  GameReply Create(GameContext& context, const GameRequest& request) const;
  GameReply Play(GameContext& context, const GameRequest& request) const;
  GameReply DealAgain(GameContext& context) const;
  GameReply Commit(GameContext& context, nlohmann::json& record, const char* channel) const;
  nlohmann::json& GameRecord(GameContext& context) const;
  // New tops until someone can play; false when there was nothing to deal from.
  bool DealTops(nlohmann::json& record, std::vector<int>& reserve) const;
  // The last player still in takes the last rank and the game ends.
  static bool FinishIfOne(nlohmann::json& record);

  mutable std::mt19937 _random;
  mutable std::map<int, SessionExtra> _extra;  // by session id
};

// The session's test path "test/...", for tests and the test scene.
class SpeedTestRules : public GameRules {
 public:
  std::string Family() const override { return "test"; }
  GameReply Handle(GameContext& context, const GameRequest& request) const override;

 private:
  SpeedRules _speed{0};
};

}  // namespace devserver::speed
