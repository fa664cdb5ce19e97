#pragma once
#include <optional>

#include "frame/states/TitleLoadingBase.h"
#include "server/whiteboard/WBHistoryOutData.h"

namespace whiteboard {

// Loads the fonts and reads the board's history (its "master": a failed read is asked again,
// so drawing starts only on a known history), then goes to the board. No download, no
// loading bar and no "ready".
class WBGameStateTitleLoading : public TitleLoadingBase {
 protected:
  void OnEnable() override;

 private:
  void RequestHistory(ReplyCallback reply);
  bool OnHistory(const std::string& reply);

  std::optional<WBHistoryOutData> _history;
};

}  // namespace whiteboard
