#pragma once
#include <string>

#include "engine/Event.h"
#include "frame/scenes/MySceneBase.h"
#include "games/speed/data/Constants.h"

namespace speed {

// The root of the test scene "SpeedSceneSandbox": the server's requests without the card
// views. Its listeners end with it, so a later push or reconnect never reaches a root that has
// gone.
class SPDMainSceneTest : public MySceneBase<SPDMainSceneTest> {
 public:
  static constexpr const char* SceneName = "SpeedSceneSandbox";
  // Merges the record of the kinds that carry one.
  void ReceiverListener(Constants::NetworkDataType type, const std::string& message);
  void GameStateSync() {}

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Connection _receiveConnection;
  engine::Connection _resyncConnection;
};

// Registers the test scene's builder.
void RegisterSandboxScene();

}  // namespace speed
