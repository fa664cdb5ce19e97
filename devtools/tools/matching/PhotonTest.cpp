#include "devtools/tools/matching/PhotonTest.h"

#include "engine/Log.h"
#include "rooms/PhotonManager.h"

namespace common {

void PhotonTest::Connect(std::function<void()>) {
  engine::Log::Info("called Connect");
  // The room manager holds the stored settings: app id and ticket source.
  if (PhotonManager* manager = PhotonManager::Instance()) manager->Connect();
}

void PhotonTest::OnConnectedToMaster() { engine::Log::Info("OnConnectedToMaster in PhotonTest"); }

}  // namespace common
