#pragma once
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "ui/anim/UIAnimation.h"

namespace common {

// For a session member who only watches: once switched on, each tap anywhere shows or hides a
// notice, in the font-asset variant when the Japanese font has been loaded.
class ObserverToastManager : public SingletonMonoBehaviour<ObserverToastManager> {
 public:
  static constexpr std::string_view TEMPLATE_NAME = "ObserverToastManager";
  static constexpr std::string_view TOAST_KEY = "common_observerToast";
  static constexpr int SORTING_ORDER = 900;  // over the games, under the dialogs

  // Set by the builder before the object wakes.
  engine::Ref<UIAnimation> _toast;
  engine::Ref<engine::GameObject> _textRoot, _tmpRoot, _tapField;

  void Valid();
  void InValid();
  // The tap field's press.
  void OnTapScreen();

  // The manager with its canvas, tap field and notice, built in code.
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
};

}  // namespace common
