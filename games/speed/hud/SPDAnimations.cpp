/*
 * Turns named animation events into start and complete hooks, and lets the start, clear, finish
 * and toast effects remove themselves when they end. SPDAnimation does the dispatch, and the
 * subclasses decide whether listeners run before or after the object is destroyed. The toast also
 * fills in its labels and shifts its position before it plays.
 */
#include "games/speed/hud/SPDAnimations.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/TMPMaterialPresetManager.h"

namespace speed {

void SPDAnimation::OnAnimationEvent(std::string_view function) {
  if (function == StartEvent) {
    OnStart();
  } else if (function == CompleteEvent) {
    OnComplete();
  } else {
    // Other event names still reach the base class, so its own events keep working.
    AnimationBase::OnAnimationEvent(function);
  }
}

void SPDGameStartAnimation::OnStart() {
  if (_onStartListener) _onStartListener();
}

void SPDGameStartAnimation::OnComplete() {
  // Without a listener the object is left in place. With one, the listener runs first, while the
  // object still exists, and the object is destroyed afterwards.
  if (!_onCompleteListener) return;
  // Called through a copy, so the listener may replace or clear the member while it runs.
  auto done = _onCompleteListener;
  done();
  engine::Destroy(gameObject());
}

void SPDGameClearAnimation::OnStart() {
  if (_onStartListener) _onStartListener();
}

void SPDGameClearAnimation::OnComplete() {
  // Copied out before Destroy, so that the call afterwards does not depend on this object's
  // member.
  auto done = _onCompleteListener;
  engine::Destroy(gameObject());
  if (done) done();
}

void SPDGameFinishAnimation::OnComplete() {
  auto done = _onCompleteListener;
  engine::Destroy(gameObject());
  if (done) done();
}

void SPDToastView::Init(const std::string& name, const std::string& text) {
  auto* presets = common::TMPMaterialPresetManager::Instance();
  auto preset = presets
                    ? presets->GetMaterialPreset(
                          common::TMPMaterialPresetTable::GenJyuuGothicMaterialType::White_Black)
                    : nullptr;
  for (auto* label : {_name.Get(), _text.Get()}) {
    if (!label) continue;
    // Without a preset the label keeps the style it has.
    if (preset) label->SetStyle(preset->style);
    label->ForceMeshUpdate();
  }
  if (_name) _name->SetText(name);
  if (_text) _text->SetText(text);
}

void SPDToastAnimation::Init(const std::string& name, const std::string& text, float x, float y) {
  // The offset is added to the current position, so a second call would shift the toast again.
  if (auto* rect = GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{x, y});
  if (auto* view = _toastView.Get()) view->Init(name, text);
}

void SPDToastAnimation::OnComplete() { engine::Destroy(gameObject()); }

}  // namespace speed
