#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "frame/scenes/MySceneBase.h"
#include "platform/realtime/RoomTypes.h"
#include "rooms/PhotonManager.h"

namespace common {

// The parts of the realtime scene base that need no scene type.
struct PhotonSceneSupport {
  static constexpr const char* kDefaultManagerTemplate = "PhotonManager";
  // Builds the manager's template under `parent`; the manager takes the room app id of the
  // build environment and its tickets from the game server or the development signer.
  static PhotonManager* CreateManager(const std::string& templateName, engine::GameObject* parent);
  // The shared disconnect alert: versus wording without a close button, else friend wording.
  static void OpenDisconnectDialog();
};

// Base of the realtime games' scene roots: makes sure a PhotonManager exists (one per scene,
// a child of the root) and shows the disconnect alert while the root lives. Subclasses that
// override Start call this Start first.
template <class T>
class PhotonScene : public MySceneBase<T> {
 public:
  bool UseNetwork() const { return _useNetwork; }
  void SetUseNetwork(bool on) { _useNetwork = on; }
  const std::string& PhotonManagerPrefab() const { return _photonManagerPrefab; }
  void SetPhotonManagerPrefab(std::string name) { _photonManagerPrefab = std::move(name); }

 protected:
  void Start() override {
    if (_useNetwork && !PhotonManager::Instance())
      PhotonSceneSupport::CreateManager(_photonManagerPrefab, this->gameObject());
    if (PhotonManager* manager = PhotonManager::Instance())
      _onDisconnected = manager->OnDisconnectedListener.Connect(
          [](platform::DisconnectCause) { PhotonSceneSupport::OpenDisconnectDialog(); });
  }
  void OnDisable() override { _onDisconnected.Disconnect(); }

 private:
  bool _useNetwork = true;
  std::string _photonManagerPrefab = PhotonSceneSupport::kDefaultManagerTemplate;
  engine::Connection _onDisconnected;
};

}  // namespace common
