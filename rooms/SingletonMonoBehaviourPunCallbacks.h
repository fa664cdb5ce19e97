#pragma once
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "platform/realtime/RoomBehaviour.h"

// A scene singleton that also takes the room service's callbacks: found, never created; a second
// one removes its own component when it wakes.
template <class T>
class SingletonMonoBehaviourPunCallbacks : public platform::RoomBehaviour {
 public:
  static T* Instance() { return FindSceneSingleton<T>(); }
  bool CheckInstance() { return KeepSceneSingleton(this, Instance() == static_cast<T*>(this)); }

 protected:
  void Awake() override { CheckInstance(); }
};
