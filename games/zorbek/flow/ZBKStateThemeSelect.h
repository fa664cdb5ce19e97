#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"

namespace zorbek {

class ZBKThemeSelectView;

// The select mode's choice of the turn's theme; the confirmation goes through the owner so
// that every client shows it at once.
class ZBKStateThemeSelect : public StateBase {
 public:
  // The turn moved on while the list is current: it opens again for the next player in place.
  void NextTurn();
  ZBKThemeSelectView* ThemeView() const { return _themeSelectView.Get(); }

  void OpenConfirmDialog();
  void OnClickReturn();
  void OnClickDecision();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStartAnimationComplete() override;

 private:
  void BuildView();
  engine::Ref<ZBKThemeSelectView> _themeSelectView;
};

}  // namespace zorbek
