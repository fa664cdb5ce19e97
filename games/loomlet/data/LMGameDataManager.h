#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "games/loomlet/data/LMRecords.h"
#include "server/GameDataManagerBase.h"

namespace loomlet {

// The resident holder of the live game record, merged from every pushed record and history
// reply, and of the owner's choices on the rule panel.
class LMGameDataManager
    : public common::GameDataManagerBase<WsLoomletCreatedData, LMGameDataManager> {
 public:
  // Members present overwrite the fields of the same name; absent ones are kept. False for a
  // text that is not a JSON object.
  bool SetGameData(std::string_view json);

  const WsLoomletCreatedData& LoomLetData() const { return _gameData; }
  int32_t CurrentOrder() const { return _gameData.loomlet ? _gameData.loomlet->current_order : 0; }

  int32_t DrawTime() const { return _drawTime; }
  void SetDrawTime(int32_t seconds) { _drawTime = seconds; }
  int32_t InputTime() const { return _inputTime; }
  void SetInputTime(int32_t seconds) { _inputTime = seconds; }
  int32_t QuestionNum() const { return _questionNum; }
  void SetQuestionNum(int32_t turns) { _questionNum = turns; }
  // The master's draw times, in order.
  std::vector<int32_t> DrawTimeTbl() const;

 private:
  int32_t _drawTime = 0;
  int32_t _inputTime = 0;
  int32_t _questionNum = 0;
};

}  // namespace loomlet
