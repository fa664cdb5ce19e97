/*
 * Creates effects from templates and reports their end. One-shot clips with a completion go
 * through Play, which runs it whether or not a clip could be made. The alert and the white veil
 * live in one lasting field object made by Init; until then their calls do nothing. The field
 * object keeps its own playing flag, so the alert can be asked for on every record.
 */
#include "games/speed/hud/SPDVfxManager.h"

#include "engine/Tween.h"
#include "engine/ui/UITween.h"
#include "frame/scenes/Template.h"
#include "games/speed/hud/SPDAnimations.h"

namespace speed {

void SPDGameFieldAnimation::PlayAlert(float) {
  // UpdateAlert asks again with each record; without this guard a new endless fade would be laid
  // over the running one each time.
  if (_isPlay) return;
  _isPlay = true;
  if (auto* group = _bgAlertCanvasGroup.Get())
    engine::ui::UITween::Fade(group, 1, PulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void SPDGameFieldAnimation::StopAlert(float) {
  auto* group = _bgAlertCanvasGroup.Get();
  // The loop never ends by itself, so it is killed before the alpha is cleared; otherwise it would
  // write the alpha again and the red would come back.
  if (_isPlay && group) engine::Tween::KillTweensOf(group);
  if (group) group->alpha = 0;
  _isPlay = false;
}

void SPDGameFieldAnimation::FieldWhite(float duration) {
  if (auto* group = _bgWhiteCanvasGroup.Get())
    engine::ui::UITween::Fade(group, WhiteAlpha, duration);
}

void SPDGameFieldAnimation::FieldDefault(float duration) {
  if (auto* group = _bgWhiteCanvasGroup.Get()) engine::ui::UITween::Fade(group, 0, duration);
}

void SPDVfxManager::Init() {
  engine::GameObject* made =
      Template("SPDGameFieldAnimation", "SPDGameFieldAnimation").Instantiate(_bgFieldRoot.Get());
  _fieldAnimation = made ? made->GetComponent<SPDGameFieldAnimation>() : nullptr;
}

engine::GameObject* SPDVfxManager::Play(const std::string& name, std::function<void()> onComplete) {
  engine::GameObject* made = Template(name, name).Instantiate(_vfxRoot.Get());
  auto* animation = made ? made->GetComponent<SPDAnimation>() : nullptr;
  if (!animation) {
    if (made) engine::Destroy(made);
    // Runs the completion at once, before Play returns, so that a flow waiting on the clip, such
    // as the start of the game clock, still goes on.
    if (onComplete) onComplete();
    return nullptr;
  }
  // Always a listener, so that every clip removes its object when it ends.
  animation->_onCompleteListener = [done = std::move(onComplete)] {
    if (done) done();
  };
  return made;
}

void SPDVfxManager::PlayGameStart(std::function<void()> onComplete) {
  Play("SPDGameStartAnimation", std::move(onComplete));
}
void SPDVfxManager::PlayShuffle(std::function<void()> onComplete) {
  Play("SPDShuffleAnimation", std::move(onComplete));
}
void SPDVfxManager::PlayFinish(std::function<void()> onComplete) {
  Play("SPDGameFinishAnimation", std::move(onComplete));
}

void SPDVfxManager::PlayClear(int32_t rank, std::function<void()> onComplete) {
  std::string name = "SPDGameClear" + std::to_string(rank) + "Animation";
  if (!TemplateRegistry::Has(name)) {
    PlayFinish(std::move(onComplete));
    return;
  }
  Play(name, std::move(onComplete));
}

void SPDVfxManager::PlayToast(const std::string& name, const std::string& text, float x, float y) {
  engine::GameObject* made =
      Template("SPDToastAnimation", "SPDToastAnimation").Instantiate(nullptr);
  auto* toast = made ? made->GetComponent<SPDToastAnimation>() : nullptr;
  if (!toast) return;
  // Filled and placed before it joins the toast root, so it doesn't appear there empty.
  toast->Init(name, text, x, y);
  made->SetParent(_toastRoot.Get(), false);
}

void SPDVfxManager::PlayAlert() {
  if (auto* field = _fieldAnimation.Get()) field->PlayAlert(FieldDuration);
}
void SPDVfxManager::StopAlert() {
  if (auto* field = _fieldAnimation.Get()) field->StopAlert(FieldDuration);
}
void SPDVfxManager::FieldWhite() {
  if (auto* field = _fieldAnimation.Get()) field->FieldWhite(FieldDuration);
}
void SPDVfxManager::FieldDefault() {
  if (auto* field = _fieldAnimation.Get()) field->FieldDefault(FieldDuration);
}

}  // namespace speed
