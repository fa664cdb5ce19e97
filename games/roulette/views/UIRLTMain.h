/*
 * Relays the settings button's click through _onSettings, so listeners need no access to the
 * button itself.
 */
#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
}

namespace roulette {

// The spin screen's overlay: the owner's settings button.
class UIRLTMain : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _settingsButtonObject;
  engine::Ref<engine::ui::Button> _settingsButton;
  engine::Ref<engine::GameObject> _guestNotice;
  engine::Event<> _onSettings;

  void Init(bool shown);
  void SetInteractable(bool shown);

 private:
  // Doubles as the mark that Init has already connected the button.
  engine::Connection _click;
};

}  // namespace roulette
