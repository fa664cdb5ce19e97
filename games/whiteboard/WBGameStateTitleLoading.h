#pragma once
#include "engine/Disposable.h"
#include "frame/TitleLoadingBase.h"

namespace whiteboard {

// Loads the fonts and the board's history, then goes to the board. A failed history read is
// tried again: drawing starts only on a known history.
class WBGameStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr double HistoryRetrySeconds = 1;

  bool IsLoadCompleteSub() override { return _historyReceived; }
  void LoadAddressableAssets(std::function<void()> onComplete) override;
  bool HistoryReceived() const { return _historyReceived; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RequestHistory();
  bool _historyReceived = false;
  engine::rx::Disposable _retry;
};

}  // namespace whiteboard
