#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/anim/AnimationBase.h"

namespace speed {

// Speed's full-screen and toast animations: their clips call OnStart and OnComplete by name.
class SPDAnimation : public common::animation::AnimationBase {
 public:
  static constexpr std::string_view StartEvent = "OnStart";
  static constexpr std::string_view CompleteEvent = "OnComplete";

  std::function<void()> _onStartListener;
  std::function<void()> _onCompleteListener;

  virtual void OnStart() {}
  virtual void OnComplete() {}
  void OnAnimationEvent(std::string_view function) override;
};

// Start and shuffle: the start listener, then the completion and the object goes.
class SPDGameStartAnimation : public SPDAnimation {
 public:
  void OnStart() override;
  void OnComplete() override;
};
class SPDShuffleAnimation : public SPDGameStartAnimation {};

// Clear: the object goes first, then the completion.
class SPDGameClearAnimation : public SPDAnimation {
 public:
  void OnStart() override;
  void OnComplete() override;
};

class SPDGameFinishAnimation : public SPDAnimation {
 public:
  void OnComplete() override;
};

// One toast: the name of the player and what they did.
class SPDToastView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _name, _text;
  void Init(const std::string& name, const std::string& text);
};

class SPDToastAnimation : public SPDAnimation {
 public:
  engine::Ref<SPDToastView> _toastView;
  void Init(const std::string& name, const std::string& text, float x, float y);
  void OnComplete() override;
};

}  // namespace speed
