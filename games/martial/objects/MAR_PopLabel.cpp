/*
 * Turns a stage object's worth into a short pop: one overload picks the text and colour, the other
 * styles the label and starts the tween that ends by destroying the object.
 */
#include "games/martial/objects/MAR_PopLabel.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {

void MAR_PopLabel::Show(const MAR_StageObject& so) {
  switch (so.objectId) {
    case MAR_StageObject::ItemStar:
    case MAR_StageObject::ItemStarL:
      color = ColorStar;
      break;
    case MAR_StageObject::ItemClock:
      color = ColorClock;
      break;
    default:
      color = engine::Color::White();
      break;
  }
  // A positive param gets a plus sign, so 3 shows as "+3"; zero and negatives print as
  // std::to_string gives them.
  Show(so.param > 0 ? "+" + std::to_string(so.param) : std::to_string(so.param));
}

void MAR_PopLabel::Show(const std::string& value) {
  outlineColor = OutlineColor;
  text = value;
  if (label) {
    label->SetText(text);
    label->SetColor(color);
    engine::text::TextStyle style = label->style();
    style.outlineColor = outlineColor;
    label->SetStyle(style);
  }
  engine::GameObject* go = gameObject();
  go->transform().SetLocalScale({0, 0, 0});
  go->SetActive(true);
  // The callback tests a Ref, because the object may be gone before the sequence ends after 0.8 +
  // 0.2 = 1 second.
  engine::Ref<engine::GameObject> self(go);
  engine::Sequence pop = engine::Tween::NewSequence();
  pop.Append(engine::Tween::Scale(go, 1.0f, GrowTime).SetEase(engine::Ease::OutElastic));
  pop.Append(engine::Tween::Scale(go, 0.0f, ShrinkTime).SetEase(engine::Ease::InQuad));
  pop.AppendCallback([self] {
    if (self) engine::Destroy(self.Get());
  });
  pop.SetTarget(engine::Ref<engine::Object>(go));
}

}  // namespace martial
