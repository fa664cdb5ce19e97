#pragma once
#include <cstdint>

#include "engine/Disposable.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/drawing_quiz/data/DQGameData.h"

namespace drawing_quiz {

class DQThemeSelectView;

// Each player picks one of the themes offered to them against a shared countdown; the one on
// screen goes out by itself 2 s after the countdown's end. The server's push moves everyone on.
class DQStateThemeSelect : public StateBase {
 public:
  static constexpr double TimeUpSendDelay = 2;

  void TimeUpRoutine(int32_t themeID);
  void ThemeDecidedRoutine(int32_t themeID);
  void SendThemeSelect(int32_t themeID);
  void UIUpdte(const DQGameData& record);
  void FireBaseEvent(int32_t themeID);

  DQThemeSelectView* ThemeSelectView() const { return _themeSelectView.Get(); }
  bool IsSendBlock() const { return _sendBlock; }
  bool IsThemeSelected() const { return _isThemeSelected; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreateThemeSelectView();
  void InitThemeSelectView();
  void AddListenerEvent();
  void RemoveListenerEvent();

  engine::Ref<DQThemeSelectView> _themeSelectView;
  bool _sendBlock = false;
  bool _isThemeSelected = false;
  engine::Connection _updateConnection;
  engine::rx::Disposable _timeUpSend;
};

}  // namespace drawing_quiz
