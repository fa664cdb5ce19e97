#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "games/quorvel/data/QVGameData.h"
#include "server/GameDataManagerBase.h"

namespace quorvel {

// The resident holder of the live record: every push and reply is merged here before anything
// reacts to it. Also remembers whether the local member's vote of this question was accepted.
class QVGameDataManager : public common::GameDataManagerBase<QVGameData, QVGameDataManager> {
 public:
  static constexpr std::string_view RecordKey = "quorvel";

  // Merges the member "quorvel" of a JSON text and raises the update listener; false, and
  // nothing raised, for an empty text or one without that member.
  bool SetGameData(std::string_view json);

  // The holder always has a record.
  bool IsGameDataCreated() const { return true; }
  bool IsFinished() const { return _gameData.IsFinished(); }
  const QVOrderData* CurrentOrderData() const { return _gameData.CurrentOrderData(); }
  const std::vector<QVAnswerData>& CurrentAnswerData() const {
    return _gameData.CurrentAnswerData();
  }
  int32_t CurrentAnswerCount() const { return _gameData.CurrentAnswerCount(); }
  // Only that `orders` is present, empty or not; see QVGameData::IsRuleCreated.
  bool IsRuleCreated() const { return _gameData.orders.has_value(); }

  void Voted(bool voted) { _voted = voted; }
  bool IsVoted() const { return _voted; }

  // The share text: the game's page, then the app's hashtag.
  std::string HashTag() const;

 private:
  bool _voted = false;
};

}  // namespace quorvel
