/*
 * Builds the HUD's objects in code and registers each builder under a template name, so Register
 * has to run before these names are instantiated. The icon, field and toast builders wire the
 * parts they create into the references of the components on them, which later fill or fade those
 * parts. The banners share one builder and differ by component type, text, colour and length.
 * Banners and toast play the same kind of clip, whose events drive their start and completion.
 */
#include "games/speed/hud/SPDHudPrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/speed/hud/SPDAnimations.h"
#include "games/speed/hud/SPDPlayerIconView.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "ui/anim/Animator.h"
#include "ui/widgets/WidgetBuild.h"

namespace speed {

namespace build = common::build;
using engine::Color;
using engine::Vec2;
using P = Constants::PlayerPosition;
namespace anim = common::animation;

namespace {

// One clip of `seconds` that pops its object in, holds and fades it out, with OnStart at the
// beginning and OnComplete at the end.
anim::AnimatorControllerPtr BannerClip(float seconds) {
  auto c = std::make_shared<anim::AnimatorController>();
  anim::AnimationClip clip;
  clip.length = seconds;
  clip.sample = [seconds](engine::GameObject& object, float time) {
    // Time as a share of the clip; a length of zero counts as the end at once, which avoids a
    // division by zero.
    float t = seconds > 0 ? time / seconds : 1;
    // The pop takes the first fifth and the fade the last: a clip of 2 seconds grows from scale
    // 0.6 to 1 by 0.4 s, overshooting a little through OutBack, holds, and fades from 1.6 s to
    // nothing at 2 s.
    float in = engine::EvaluateEase(engine::Ease::OutBack, std::min(t * 5, 1.0f));
    float out = t > 0.8f ? 1 - (t - 0.8f) / 0.2f : 1;
    object.transform().SetLocalScale({0.6f + 0.4f * in, 0.6f + 0.4f * in, 1});
    // Without a CanvasGroup the object scales but doesn't fade; the clamp keeps a time past the
    // end from giving a negative alpha.
    if (auto* group = object.GetComponent<engine::ui::CanvasGroup>())
      group->alpha = std::max(0.0f, out);
  };
  clip.events.push_back({0, std::string(SPDAnimation::StartEvent)});
  // Placed at the very end of the clip, when the fade has reached zero, since the completion
  // removes the object.
  clip.events.push_back({seconds, std::string(SPDAnimation::CompleteEvent)});
  c->defaultState = "Play";
  c->states["Play"] = clip;
  return c;
}

// Component must derive from SPDAnimation, or SPDVfxManager::Play won't find it on the root and
// destroys the object instead of playing it.
template <class Component>
engine::GameObject* Banner(engine::GameObject* parent, const std::string& name,
                           const std::string& text, Color colour, float seconds,
                           Vec2 size = {1080, 300}) {
  engine::GameObject* root = build::Node(name, parent, {0, 0}, size);
  root->AddComponent<engine::ui::CanvasGroup>();
  build::AddImage(build::Stretch("Band", root), Color{0.05f, 0.08f, 0.2f, 0.85f});
  engine::ui::Text* label = build::AddText(build::Stretch("Text", root), text, 120, colour);
  (void)label;
  root->AddComponent<Component>();
  root->AddComponent<anim::Animator>()->SetController(BannerClip(seconds));
  return root;
}

struct IconSeat {
  P seat;
  Vec2 at;
};
constexpr IconSeat kIconSeats[] = {{P::Bottom, {-400, -440}},
                                   {P::Top, {-400, 830}},
                                   {P::Left, {-455, 560}},
                                   {P::Right, {455, 560}}};

// The icons start hidden, and the controller shows only those whose seat has a player. The lookup
// goes by seat, so the order of the table carries no meaning.
engine::GameObject* BuildIcons(engine::GameObject* parent) {
  engine::GameObject* root = build::Stretch("SPDPlayerIconViewController", parent);
  auto* controller = root->AddComponent<SPDPlayerIconViewController>();
  for (const IconSeat& s : kIconSeats) {
    engine::GameObject* icon = build::Node("PlayerIcon", root, s.at, {160, 200});
    auto* view = icon->AddComponent<SPDPlayerIconView>();
    view->_playerPosition = s.seat;
    engine::GameObject* bg = build::Node("BGDefault", icon, {0, 20}, {150, 150});
    build::AddImage(bg, Color{0.18f, 0.26f, 0.5f, 1});
    engine::GameObject* finish = build::Node("BGFinish", icon, {0, 20}, {150, 150});
    build::AddImage(finish, Color{0.85f, 0.65f, 0.1f, 1});
    // Starts in the playing look; SetBGFinish later swaps the two backgrounds, so just one of them
    // may be active here.
    finish->SetActive(false);
    view->_bgDefault = bg;
    view->_bgFinish = finish;
    engine::GameObject* picture = build::Node("Icon", icon, {0, 20}, {120, 120});
    view->SetParts(nullptr, build::AddImage(picture, Color::White()));
    view->_countText =
        build::AddText(build::Node("Count", icon, {0, 20}, {150, 80}), "", 64, Color::White());
    view->_userName =
        build::AddText(build::Node("Name", icon, {0, -80}, {200, 40}), "", 30, Color::White());
    engine::GameObject* gone = build::Node("Disconnect", icon, {0, 20}, {150, 150});
    build::AddImage(gone, Color{0, 0, 0, 0.6f});
    build::AddText(build::Stretch("Text", gone), "OUT", 40, Color{1, 0.4f, 0.4f, 1});
    gone->SetActive(false);
    view->_disconnectObj = gone;
    icon->SetActive(false);
    controller->_playerIconView.emplace_back(view);
  }
  return root;
}

engine::GameObject* BuildFieldAnimation(engine::GameObject* parent) {
  engine::GameObject* root = build::Stretch("SPDGameFieldAnimation", parent);
  auto* field = root->AddComponent<SPDGameFieldAnimation>();
  engine::GameObject* alert = build::Stretch("BGAlert", root);
  build::AddImage(alert, Color{0.9f, 0.1f, 0.15f, 0.45f});
  field->_bgAlertCanvasGroup = alert->AddComponent<engine::ui::CanvasGroup>();
  // This layer and the white one start fully transparent, so the field looks plain until the alert
  // pulse or the white fade raises an alpha.
  field->_bgAlertCanvasGroup->alpha = 0;
  engine::GameObject* white = build::Stretch("BGWhite", root);
  build::AddImage(white, Color::White());
  field->_bgWhiteCanvasGroup = white->AddComponent<engine::ui::CanvasGroup>();
  field->_bgWhiteCanvasGroup->alpha = 0;
  return root;
}

engine::GameObject* BuildToast(engine::GameObject* parent) {
  engine::GameObject* root = build::Node("SPDToastAnimation", parent, {0, 300}, {900, 90});
  root->AddComponent<engine::ui::CanvasGroup>();
  build::AddImage(build::Stretch("Band", root), Color{0, 0, 0, 0.55f});
  auto* view = root->AddComponent<SPDToastView>();
  view->_name = build::AddText(build::Node("Name", root, {-300, 0}, {280, 80}), "", 36,
                               Color{1, 0.9f, 0.3f, 1});
  view->_text =
      build::AddText(build::Node("Text", root, {140, 0}, {600, 80}), "", 32, Color::White());
  auto* toast = root->AddComponent<SPDToastAnimation>();
  toast->_toastView = view;
  root->AddComponent<anim::Animator>()->SetController(BannerClip(SPDHudPrefabs::ToastSeconds));
  return root;
}

}  // namespace

void SPDHudPrefabs::Register() {
  TemplateRegistry::Register("SPDPlayerIconViewController", BuildIcons);
  TemplateRegistry::Register("SPDGameFieldAnimation", BuildFieldAnimation);
  TemplateRegistry::Register("SPDToastAnimation", BuildToast);
  TemplateRegistry::Register("SPDGameStartAnimation", [](engine::GameObject* p) {
    return Banner<SPDGameStartAnimation>(p, "SPDGameStartAnimation", "START!",
                                         Color{1, 0.85f, 0.2f, 1}, StartSeconds);
  });
  TemplateRegistry::Register("SPDShuffleAnimation", [](engine::GameObject* p) {
    return Banner<SPDShuffleAnimation>(p, "SPDShuffleAnimation", "SHUFFLE",
                                       Color{0.5f, 0.85f, 1, 1}, ShuffleSeconds);
  });
  TemplateRegistry::Register("SPDGameFinishAnimation", [](engine::GameObject* p) {
    return Banner<SPDGameFinishAnimation>(p, "SPDGameFinishAnimation", "FINISH!", Color::White(),
                                          FinishSeconds);
  });
  // Static, so that the stored builders can read it after Register has returned.
  static const char* kClearTexts[] = {"1st CLEAR!", "2nd CLEAR!", "3rd CLEAR!", "4th CLEAR!"};
  for (int rank = 1; rank <= 4; ++rank) {
    std::string name = "SPDGameClear" + std::to_string(rank) + "Animation";
    // Name and rank are copied into the builder, as the loop's variables are gone by the time it
    // runs. Rank 3 gives SPDGameClear3Animation with the text at index 2, 3rd CLEAR!, and
    // PlayClear puts the name together the same way.
    TemplateRegistry::Register(name, [name, rank](engine::GameObject* p) {
      return Banner<SPDGameClearAnimation>(p, name, kClearTexts[rank - 1], Color{1, 0.85f, 0.2f, 1},
                                           ClearSeconds);
    });
  }
}

}  // namespace speed
