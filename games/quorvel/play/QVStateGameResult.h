#pragma once
#include <string>

#include "engine/Event.h"
#include "games/quorvel/data/Constants.h"
#include "games/quorvel/flow/QVViewState.h"

namespace quorvel {

// The round's gauges and leaders; every merge redraws them until the round is confirmed.
// Next (or the countdown's end) confirms; the screen moves on with the server's push.
class QVStateGameResult : public QVViewState {
 public:
  void OnClickNext();
  bool IsRedrawing() const { return _redraw.Connected(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;

 private:
  void PreReceiveListener(Constants::NetworkDataType type, const std::string& json);

  engine::Connection _preReceive;
  engine::Connection _redraw;
};

}  // namespace quorvel
