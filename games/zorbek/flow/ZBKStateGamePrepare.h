#pragma once
#include "engine/Object.h"
#include "frame/states/StateBase.h"

namespace zorbek {

class ZBKPrepareView;

// Shows the turn order for three seconds, then the theme choice (select mode) or play.
class ZBKStateGamePrepare : public StateBase {
 public:
  static constexpr const char* PrepareViewTemplate = "ZBKPrepareView";
  ZBKPrepareView* PrepareView() const { return _prepareView.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DestroyView();
  engine::Ref<ZBKPrepareView> _prepareView;
};

}  // namespace zorbek
