/*
 * Adds quiz marks to the kit's player icon as child objects that are switched on and off. Build
 * creates the marks and the rank badge hidden, Init assigns the user, and the screens then show
 * what they need. Name, score and disconnect calls go straight to the wrapped icon. A show, hide
 * or set call whose part is absent does nothing.
 */
#include "games/drawing_quiz/views/DQPlayerIcon.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/views/DQArt.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

void DQPlayerIcon::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Clears the answer marks and the arrow but not the rank badge, so an icon that is given a new
// user keeps its badge until ShowIconRank or HideIconRank is called.
void DQPlayerIcon::Init(int32_t userID) {
  if (_playerIcon)
    _playerIcon->Init(userID, common::PlayerIconWithScore::FrameColor::White, false, false, 0, 1);
  HideNextOrderArrowImage();
  HideCorrectImage();
  HideInCorrectImgae();
}

// ShowCorrect and ShowInCorrect keep the two marks exclusive. ShowCorrectImage and
// ShowInCorrectImage leave the other mark as it is, so using them directly can leave both on.
void DQPlayerIcon::ShowCorrect() {
  ShowCorrectImage();
  HideInCorrectImgae();
}

void DQPlayerIcon::ShowInCorrect() {
  ShowInCorrectImage();
  HideCorrectImage();
}

void DQPlayerIcon::ShowIconRank(int rank) {
  if (!_iconRank) return;
  _iconRank->gameObject()->SetActive(true);
  _iconRank->SetRank(rank);
}

// Changes the rank without touching visibility: a hidden badge stays hidden, unlike with
// ShowIconRank.
void DQPlayerIcon::ShowRank(int rank) {
  if (_iconRank) _iconRank->SetRank(rank);
}

void DQPlayerIcon::HideIconRank() {
  if (_iconRank) _iconRank->gameObject()->SetActive(false);
}

void DQPlayerIcon::SetSocre(int score, const std::string& text) {
  if (_playerIcon) _playerIcon->SetScore(score, text);
}

void DQPlayerIcon::ShowScore() {
  if (_playerIcon) _playerIcon->ShowScore();
}

void DQPlayerIcon::HideScore() {
  if (_playerIcon) _playerIcon->HideScore();
}

void DQPlayerIcon::ShowName() {
  if (_playerIcon) _playerIcon->ShowName();
}

void DQPlayerIcon::HideName() {
  if (_playerIcon) _playerIcon->HideName();
}

void DQPlayerIcon::SetDisconnect(bool flag, bool hideText) {
  if (_playerIcon) _playerIcon->SetDisconnect(flag, hideText);
}

engine::GameObject* DQPlayerIcon::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = common::PlayerIconTemplates::BuildPlayerIconWithScore(parent);
  root->SetName(TemplateName);
  auto* icon = root->AddComponent<DQPlayerIcon>();
  icon->_playerIcon = root->GetComponent<common::PlayerIconWithScore>();
  const float side = common::PlayerIconTemplates::IconSize.x;
  // Makes one hidden mark. The panel is white because the colour is already in the sprite, which
  // is drawn in a theme colour.
  auto mark = [&](const char* name, engine::render::SpritePtr sprite, engine::Vec2 pos,
                  float size) {
    auto* go = kit::Node(root, name, pos, {size, size});
    kit::Panel(go, engine::Color::White())->SetSprite(std::move(sprite));
    go->SetActive(false);
    return go;
  };
  icon->_correctImage = mark("CorrectImage", DQArt::Ring(128, 18, theme.danger), {0, 30}, side);
  icon->_inCorrectImage =
      mark("InCorrectImage", DQArt::Cross(128, 18, theme.primary), {0, 30}, side * 0.8f);
  // Centred 30 past the right edge, in the gap before the next icon: for an icon 200 wide that is
  // x 130, and at size 56 the arrow reaches from 102 to 158.
  icon->_nextOrderArrowImage =
      mark("NextOrderArrowImage", DQArt::Arrow(64, theme.accent), {side / 2 + 30, 30}, 56);
  engine::GameObject* rank = common::PlayerIconTemplates::BuildUIIconRank(root);
  // For an icon 200 wide this is x -80, so the badge sits 20 in from the left edge.
  engine::ui::RectTransform::Of(rank)->SetAnchoredPosition({-side / 2 + 20, 120});
  icon->_iconRank = rank->GetComponent<common::ui::UIIconRank>();
  rank->SetActive(false);
  return root;
}

}  // namespace drawing_quiz
