/*
 * Plays the title logo's entrance as one timed sequence and builds the objects it moves. Init
 * records the settled colour and star positions, Reset puts the parts into their starting look,
 * and Show animates from there to the recorded values. Show's tweens name only their end values,
 * so Reset must come before each Show. All times are multiples of the step d, and ShowDuration
 * gives the moment at which Show runs its action.
 */
#include "games/martial/screens/MAR_UILogo.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIController.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
constexpr const char* kLogoSound = "Se_Logo";
constexpr float kLetterStartScale = 3;
constexpr float kLogoStartScale = 1.5f;
}  // namespace

// Must run while the letters still have their final colour and the stars their final places,
// because Reset overwrites both. It is also what gives Reset and Show a stored position for each
// star index.
void MAR_UILogo::Init() {
  if (!jpList.empty()) textDefaultColor = jpList.front()->color();
  starDefaultPosList.clear();
  for (auto& star : starList)
    starDefaultPosList.push_back(RectTransform::Of(star->gameObject())->anchoredPosition());
}

void MAR_UILogo::Reset() {
  // Before the first Show there is no sequence to kill and no sound to stop.
  if (_built) {
    seq.Kill();
    MAR_UIController::StopSE(kLogoSound);
  }
  gameObject()->transform().SetLocalScale({kLogoStartScale, kLogoStartScale, 1});
  gameObject()->transform().SetLocalEulerAngles({0, 0, 0});
  burst->gameObject()->transform().SetLocalScale({0, 0, 1});
  for (size_t i = 0; i < starList.size(); ++i) {
    auto* rt = RectTransform::Of(starList[i]->gameObject());
    Tween::KillTweensOf(rt);
    // Stars start halfway between the centre and their home, so one with its home at (-330, 190)
    // starts at (-165, 95) and flies outwards.
    rt->SetAnchoredPosition(starDefaultPosList[i] * 0.5f);
    starList[i]->gameObject()->SetActive(false);
  }
  textOutline->gameObject()->SetActive(false);
  const engine::Color burstColor = burst->color();
  for (auto& letter : jpList) {
    letter->gameObject()->transform().SetLocalScale({kLetterStartScale, kLetterStartScale, 1});
    // Letters and the line below them wear the burst's colour until the logo has settled; Show
    // then gives them textDefaultColor.
    letter->SetColor(burstColor);
    letter->gameObject()->SetActive(false);
  }
  en->SetColor(burstColor);
  en->gameObject()->transform().SetLocalScale({0, 0, 1});
}

// The first term is the start of the last letter, the second the rest of the show. With 7 letters
// and d = 0.2 that is 6 x 0.1 + 2 = 2.6. It has to change together with the timings in Show.
float MAR_UILogo::ShowDuration(float d) const {
  const float n = static_cast<float>(jpList.size());
  return (n - 1) * d / 2 + 10 * d;
}

void MAR_UILogo::Show(std::function<void()> action, float d) {
  _built = true;
  engine::GameObject* logo = gameObject();
  // The start time of the last letter; the later steps are placed relative to it.
  const float t0 = (static_cast<float>(jpList.size()) - 1) * d / 2;
  seq = engine::Sequence::Create();
  seq.SetTarget(engine::Ref<engine::Object>(logo));
  seq.InsertCallback(0, [] { MAR_UIController::PlaySE(kLogoSound); });
  for (size_t k = 0; k < jpList.size(); ++k) {
    // Letters start d / 2 apart and each takes d / 2 to shrink from 3 to 1, so one lands just as
    // the next appears.
    const float at = static_cast<float>(k) * d / 2;
    engine::Ref<engine::ui::Graphic> letter = jpList[k];
    seq.InsertCallback(at, [letter] {
      if (letter) letter->gameObject()->SetActive(true);
    });
    seq.Insert(at, Tween::Scale(letter->gameObject(), 1.0f, d / 2));
  }
  engine::GameObject* line = en->gameObject();
  seq.Insert(t0, Tween::Scale(line, 1.5f, d).SetEase(Ease::OutQuad));
  // The whole logo swells from 1.5 to 2 and tilts by 10 degrees over 2d, then drops back to scale
  // 1 and upright in a single d, landing at t0 + 3d.
  seq.Insert(t0, Tween::Scale(logo, 2.0f, 2 * d).SetEase(Ease::OutExpo));
  seq.Insert(t0, Tween::LocalRotate(logo, {0, 0, 10}, 2 * d).SetEase(Ease::OutQuad));
  seq.Insert(t0 + 2 * d, Tween::Scale(logo, 1.0f, d).SetEase(Ease::InQuad));
  seq.Insert(t0 + 2 * d, Tween::Scale(line, 1.0f, d).SetEase(Ease::InQuad));
  seq.Insert(t0 + 2 * d, Tween::LocalRotate(logo, {0, 0, 0}, d).SetEase(Ease::InQuad));
  engine::Ref<MAR_UILogo> self(this);
  // The moment of landing: the colours change and the hidden outline and stars switch on together,
  // as the burst starts to open.
  seq.InsertCallback(t0 + 3 * d, [self] {
    if (!self) return;
    for (auto& letter : self->jpList) letter->SetColor(self->textDefaultColor);
    self->en->SetColor(self->textDefaultColor);
    self->textOutline->gameObject()->SetActive(true);
    for (auto& star : self->starList) star->gameObject()->SetActive(true);
  });
  seq.Insert(t0 + 3 * d,
             Tween::Scale(burst->gameObject(), 1.0f, d / 2).SetEase(Ease::OutQuad));
  // The star flight starts at t0 + 3d and lasts 7d, so it ends at t0 + 10d, exactly when the
  // action runs.
  for (size_t i = 0; i < starList.size(); ++i)
    seq.Insert(t0 + 3 * d, UITween::AnchorPos(RectTransform::Of(starList[i]->gameObject()),
                                              starDefaultPosList[i], 7 * d)
                               .SetEase(Ease::OutExpo));
  seq.InsertCallback(t0 + 10 * d, [action = std::move(action)] { Run(action); });
}

MAR_UILogo* MAR_UILogo::Build(engine::GameObject* parent, engine::Vec2 pos) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, "MAR_UILogo", pos, {760, 420});
  auto* logo = root->AddComponent<MAR_UILogo>();
  engine::GameObject* burstObject = kit::Node(root, "Burst", {0, 10}, {720, 720});
  logo->burst = kit::Panel(burstObject, {1, 0.86f, 0.25f, 1});
  logo->burst->SetSprite(MAR_ScreenArt::Burst(14));
  const engine::Vec2 stars[] = {{-330, 190}, {330, 170}, {-300, -170}, {310, -190}, {0, 250}};
  for (const engine::Vec2& at : stars) {
    engine::GameObject* star = kit::Node(root, "Star", at, {80, 80});
    auto* picture = kit::Panel(star, engine::Color::White());
    picture->SetSprite(MAR_ScreenArt::Star());
    logo->starList.push_back(picture);
  }
  engine::GameObject* outline = kit::Node(root, "TextOutline", {0, 30}, {700, 200});
  logo->textOutline = kit::Panel(outline, {0.12f, 0.1f, 0.25f, 1});
  logo->textOutline->SetSprite(common::IconShapes::RoundedSquare(96, 44, engine::Color::White()));
  logo->textOutline->SetType(engine::ui::Image::Type::Sliced);
  // "のびのびバトル": stretchy brawl.
  const char* letters[] = {"の", "び", "の", "び", "バ", "ト", "ル"};
  const engine::Color ink{1, 0.45f, 0.25f, 1};
  engine::text::TextStyle stroke;
  stroke.outlineWidth = 6;
  stroke.outlineColor = engine::Color::White();
  for (size_t i = 0; i < std::size(letters); ++i) {
    // Seven letters 95 apart run from -285 to 285 and so are centred on the logo; the alternating
    // height of 40 and 20 makes them bounce.
    const float x = -285 + 95 * static_cast<float>(i);
    const float y = i % 2 == 0 ? 40.0f : 20.0f;
    engine::ui::Text* letter =
        kit::Label(std::string("Letter") + std::to_string(i), root, {x, y}, {120, 150}, letters[i],
                   110, ink);
    letter->SetBold(true);
    letter->SetStyle(stroke);
    logo->jpList.push_back(letter);
  }
  engine::ui::Text* line =
      kit::Label("En", root, {0, -110}, {700, 70}, "STRETCH BRAWL", 54, ink);
  line->SetBold(true);
  line->SetStyle(stroke);
  logo->en = line;
  // Init comes last because it reads the letters and stars added above. Reset isn't called here,
  // so a fresh logo stands in its settled look.
  logo->Init();
  return logo;
}

}  // namespace martial
