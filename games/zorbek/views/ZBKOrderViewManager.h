#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace zorbek {

class ZBKOrderView;

// Keeps the one turn-order strip of the scene, following every record update.
class ZBKOrderViewManager : public SingletonMonoBehaviour<ZBKOrderViewManager> {
 public:
  engine::Ref<engine::GameObject> _orderViewRoot;
  engine::Ref<ZBKOrderView> _zbkOrderView;

  void Init(bool forceInit);
  void DestroyUIObject();
  ZBKOrderView* OrderView() const { return _zbkOrderView.Get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Connection _update;
};

}  // namespace zorbek
