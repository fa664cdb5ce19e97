/*
 * Presents the teams of a match: a V and an S slam together, panes and a burst appear, and the
 * figures fly to their places. Reset turns the roles into figures and panes grouped by team and
 * records a home position for each figure. Show then runs a sequence over them, timed in steps of
 * d, and Hide shrinks everything and ends in Clear. Init must precede Reset, since it stores the
 * label positions that Reset and Show use. The lists of teams, panes and homes share one index, so
 * they are filled and cleared together.
 */
#include "games/martial/screens/MAR_UIMatchFixed.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "frame/scenes/MainCamera.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIMatchPattern.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/screens/MAR_UIRule.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::UITween;
namespace kit = common::kit;

// The screen is drawn in small units: panes fill the width, the figures and the mark are scaled
// up to the reference size.
constexpr float kPatternScale = 1080.0f / MAR_UIMatchPattern::MaxWidth;
constexpr float kContentScale = 2.4f;

void ScaleTo(engine::GameObject* go, float s) { go->transform().SetLocalScale({s, s, 1}); }
float ScaleOf(engine::GameObject* go) { return go->transform().LocalScale().x; }

// One generator with a fixed seed serves every instance of the screen, so the tilts follow the
// same sequence in each run.
std::mt19937& TiltRandom() {
  static std::mt19937 random(4711);
  return random;
}
}  // namespace

// Gives the places for one team, where idx is the team's rank among the teams present and not its
// team number. A pair in a match of two teams forms a column: idx 1 gives (m, m) and (m, -m). A
// combination with no layout returns an empty list, so callers must check the size before
// indexing.
std::vector<Vec2> MAR_UIMatchFixed::PuppetPositions(int teamSize, int idx, int teamCnt) {
  const float m = PuppetMargin, a = Puppet21Margin, b = Puppet22Margin;
  if (idx < 0 || idx > 3) return {};
  if (teamSize == 1) {
    const Vec2 single[] = {{-m, m}, {m, m}, {-m, -m}, {m, -m}};
    return {single[idx]};
  }
  if (teamSize < 2) return {};
  if (teamCnt == 2) {
    if (idx > 1) return {};
    const float x = idx == 0 ? -m : m;
    return {{x, m}, {x, -m}};
  }
  if (teamCnt == 3 || teamCnt == 4) {
    const Vec2 first[] = {{-a, a}, {a, a}, {a, -a}, {a, -a}};
    const Vec2 second[] = {{-b, b}, {b, b}, {b, -b}, {b, -b}};
    return {first[idx], second[idx]};
  }
  return {};
}

void MAR_UIMatchFixed::Init() {
  MAR_UIBase::Init();
  // The labels' built positions are saved as their homes before Reset moves them away.
  vLabelAnchoredPos = RectTransform::Of(vLabel->gameObject())->anchoredPosition();
  sLabelAnchoredPos = RectTransform::Of(sLabel->gameObject())->anchoredPosition();
  uiRule->Init(60, 24);
}

void MAR_UIMatchFixed::Reset() {
  std::vector<MAR_UIRoleView> roles;
  // Without a game controller the role list stays empty, and the screen is reset with no figures
  // or panes.
  if (MAR_GameController* game = MAR_GameController::Instance())
    for (const auto& role : game->roleList)
      if (role) roles.push_back(MAR_UIRoleView::Of(*role));
  Reset(roles);
}

void MAR_UIMatchFixed::Reset(const std::vector<MAR_UIRoleView>& roles) {
  // Removes the figures and panes of an earlier match first; the lists below are only appended to.
  Clear();
  ScaleTo(burst->gameObject(), 5);
  burst->gameObject()->SetActive(false);
  for (auto [label, home] :
       {std::pair{vLabel.Get(), vLabelAnchoredPos}, std::pair{sLabel.Get(), sLabelAnchoredPos}}) {
    ScaleTo(label->gameObject(), 0);
    // Both labels start invisible at five times their home offset, so V with its home at (-16, 10)
    // waits at (-80, 50).
    RectTransform::Of(label->gameObject())->SetAnchoredPosition(home * 5.0f);
    label->gameObject()->SetActive(false);
  }
  if (mode == MAR_GameControllerConstants::ModeMatchCoop)
    uiRule->Reset(kit::Translate("martial_matchRulePt", {std::to_string(versusPointsNeededToWin)}));
  uiRule->Hide(nullptr, 0);

  std::vector<std::vector<engine::Ref<MAR_UIPuppet>>> byTeam(TeamListCount);
  std::vector<uint8_t> teamOf(TeamListCount, 0);
  for (const MAR_UIRoleView& role : roles) {
    // The team number indexes byTeam, so a role outside its range is left out.
    if (role.team >= TeamListCount) continue;
    MAR_UIPuppet* puppet = ui ? ui->InstantiatePuppet(puppets.Get()) : nullptr;
    if (!puppet) continue;
    puppet->Reset(role);
    puppet->gameObject()->SetActive(false);
    byTeam[role.team].push_back(puppet);
    teamOf[role.team] = role.team;
  }
  // Closes the gaps between team numbers while keeping their order: if only teams 1 and 3 have
  // figures, they get idx 0 and 1 and teamCnt is 2. The layout depends on these ranks, while the
  // pane still receives the real team number.
  for (size_t team = 0; team < byTeam.size(); ++team)
    if (!byTeam[team].empty()) teamPuppetList.push_back(std::move(byTeam[team]));
  const int teamCnt = static_cast<int>(teamPuppetList.size());
  for (int idx = 0; idx < teamCnt; ++idx) {
    auto& team = teamPuppetList[idx];
    MAR_UIMatchPattern* pane = MAR_UIMatchPattern::Build(patterns.Get());
    pane->Reset(team.front()->role().team, idx, teamCnt);
    pane->gameObject()->SetActive(false);
    matchPatternList.push_back(pane);
    const int size = static_cast<int>(team.size());
    const std::vector<Vec2> places = PuppetPositions(std::min(size, 2), idx, teamCnt);
    std::vector<Vec2> homes;
    for (int i = 0; i < size; ++i) {
      MAR_UIPuppet* puppet = team[i].Get();
      // At most two places exist per team. Further figures keep the position they were created
      // with, but their home is recorded all the same, because EnterPuppets reads homePositions
      // for each figure.
      if (i < static_cast<int>(places.size())) {
        if (size >= 2 && teamCnt >= 3) ScaleTo(puppet->gameObject(), 0.7f);
        puppet->SetAnchoredPosition(places[i]);
      }
      homes.push_back(RectTransform::Of(puppet->gameObject())->anchoredPosition());
    }
    homePositions.push_back(std::move(homes));
  }
}

void MAR_UIMatchFixed::Show(std::function<void()> action, float d) {
  engine::Ref<MAR_UIMatchFixed> self(this);
  MAR_UIBase::Show(
      [self, action = std::move(action), d]() mutable {
        if (!self) return;
        MAR_UIMatchFixed& s = *self;
        s.vLabel->gameObject()->SetActive(true);
        s.sLabel->gameObject()->SetActive(true);
        MAR_UIController::PlaySE("Se_SwishLong");
        // Stops an earlier run, so that two sequences don't move the same labels.
        s._seq.Kill();
        s._seq = engine::Sequence::Create();
        s._seq.SetTarget(engine::Ref<engine::Object>(s.gameObject()));
        // Opposite signs make the letters spin against each other, two full turns each.
        const std::pair<engine::ui::Text*, std::pair<Vec2, float>> halves[] = {
            {s.vLabel.Get(), {s.vLabelAnchoredPos, -720.0f}},
            {s.sLabel.Get(), {s.sLabelAnchoredPos, 720.0f}}};
        for (const auto& [label, home] : halves) {
          engine::GameObject* go = label->gameObject();
          RectTransform* rt = RectTransform::Of(go);
          s._seq.Insert(0, Tween::Scale(go, 5.0f, 2 * d).SetEase(Ease::OutQuad));
          s._seq.Insert(0,
                        Tween::LocalRotate(go, {0, 0, home.second}, 2 * d).SetEase(Ease::OutQuad));
          // Scale and offset both shrink from five times to one over the same d with the same
          // easing, so the mark closes in on its centre. The shake starts at 3d, once the labels
          // are home.
          s._seq.Insert(2 * d, Tween::Scale(go, 1.0f, d).SetEase(Ease::InExpo));
          s._seq.Insert(2 * d, UITween::AnchorPos(rt, home.first, d).SetEase(Ease::InExpo));
          s._seq.Insert(3 * d, UITween::ShakeAnchorPos(rt, 2 * d, 20, 10, 90, true));
        }
        // The figures set off while the letters are still closing in. Their flight takes 2d, so
        // they land at 4d, after the burst has appeared at 3d.
        s._seq.InsertCallback(2 * d, [self, d] {
          if (self) self->EnterPuppets(d);
        });
        s._seq.InsertCallback(3 * d, [self] {
          if (!self) return;
          for (auto& pane : self->matchPatternList)
            if (pane) pane->SetActive(true);
          self->burst->gameObject()->SetActive(true);
          MAR_UIController::PlaySE("Se_Fixed");
          MAR_UIController::PlaySE("Se_Boom");
          MAR_GameController* game = MAR_GameController::Instance();
          // Only the particle depends on the controller and the camera; the panes, the burst and
          // the sounds have already been started.
          if (!game) return;
          engine::GameObject* particle =
              game->InstantiateParticle(MAR_GameController::ParticleId::VS);
          engine::render::Camera* camera = FindMainCamera(self->gameObject()->world());
          if (!particle || !camera) return;
          RectTransform* rt = RectTransform::Of(self->burst->gameObject());
          // The burst lives in the UI and the particle in the world, so its position goes through
          // screen space. Setting z to 0 puts the particle on the world's zero plane, whatever
          // depth the conversion gives.
          Vec2 screen =
              engine::ui::RectTransformUtility::WorldToScreenPoint(*rt, rt->transform().Position());
          engine::Vec3 at = camera->ScreenToWorldPoint(screen);
          particle->transform().SetPosition({at.x, at.y, 0});
        });
        s._seq.Insert(3 * d, Tween::Scale(s.burst->gameObject(), 1.0f, d).SetEase(Ease::OutBack));
        s._seq.InsertCallback(6 * d, [self] {
          if (!self) return;
          MAR_UIController::PlaySE("Se_SwishHeavy");
          self->uiRule->Show(nullptr, MAR_UIBase::kDuration / 2);
        });
        // The final pause of 2 isn't scaled by d: with d = 0.2 the rule appears at 1.2 and the
        // action runs at 3.2.
        s._seq.InsertCallback(6 * d + 2, [action] { Run(action); });
      },
      d);
}

void MAR_UIMatchFixed::EnterPuppets(float d) {
  for (size_t t = 0; t < teamPuppetList.size(); ++t) {
    for (size_t i = 0; i < teamPuppetList[t].size(); ++i) {
      MAR_UIPuppet* puppet = teamPuppetList[t][i].Get();
      if (!puppet) continue;
      engine::GameObject* go = puppet->gameObject();
      const Vec2 home = homePositions[t][i];
      // The figure flies in at half its scale, for example 0.5 instead of 1, and grows to 1 after
      // landing. It starts at ten times its home offset, so it comes from the side on which it
      // will stand.
      ScaleTo(go, ScaleOf(go) / 2);
      puppet->SetAnchoredPosition(home * 10.0f);
      go->SetActive(true);
      puppet->Wriggle(nullptr, 2, 0.1f);
      engine::Ref<MAR_UIPuppet> ref(puppet);
      puppet->DOAnchorPos(
          home,
          [ref, d] {
            if (!ref) return;
            ref->RandomPose(0.6f, nullptr, 0.2f);
            // Whole degrees from -30 to 29, drawn separately for each figure.
            const int tilt = std::uniform_int_distribution<int>(-30, 29)(TiltRandom());
            engine::GameObject* figure = ref->gameObject();
            Tween::LocalRotate(figure, {0, 0, static_cast<float>(tilt)}, d).SetEase(Ease::OutBack);
            Tween::Scale(figure, 1.0f, d).SetEase(Ease::OutBack);
          },
          2 * d);
    }
  }
}

void MAR_UIMatchFixed::Hide(std::function<void()> action, float d) {
  // A Hide during the entrance cancels the steps still to come, the action given to Show among
  // them.
  _seq.Kill();
  // The figures need 1.5d to vanish, while the banner and then the base screen take d each, so
  // they are gone before Clear destroys them at about 2d.
  for (auto& team : teamPuppetList)
    for (auto& puppet : team)
      if (puppet) Tween::Scale(puppet->gameObject(), 0.0f, 1.5f * d).SetEase(Ease::InBack);
  if (d > 0) {
    for (engine::ui::Text* label : {vLabel.Get(), sLabel.Get()}) {
      Tween::KillTweensOf(RectTransform::Of(label->gameObject()));
      Tween::Scale(label->gameObject(), 0.0f, d).SetEase(Ease::InQuad);
    }
    Tween::Scale(burst->gameObject(), 0.0f, d).SetEase(Ease::OutQuad);
  }
  engine::Ref<MAR_UIMatchFixed> self(this);
  // The banner takes one duration to close in all: its text, then its height.
  uiRule->Hide(
      [self, action = std::move(action), d]() mutable {
        // If the screen was destroyed meanwhile there is nothing left to close, but the caller's
        // action still runs.
        if (!self) return Run(action);
        // The qualified call runs the base version directly; a plain Hide would enter this
        // override again.
        self->MAR_UIBase::Hide(
            [self, action = std::move(action)] {
              if (self) self->Clear();
              Run(action);
            },
            d);
      },
      d / 2);
}

void MAR_UIMatchFixed::Clear() {
  vLabel->gameObject()->SetActive(false);
  sLabel->gameObject()->SetActive(false);
  burst->gameObject()->SetActive(false);
  // The panes' own sequences are stopped before their objects are destroyed below.
  for (auto& pane : matchPatternList)
    if (pane) pane->seq.Kill();
  teamPuppetList.clear();
  matchPatternList.clear();
  homePositions.clear();
  // Figures and panes are created under these two parents, so destroying the children removes them
  // all and keeps the containers for the next Reset.
  for (engine::GameObject* parent : {patterns.Get(), puppets.Get()})
    for (engine::GameObject* child : parent->Children()) engine::Destroy(child);
}

engine::GameObject* MAR_UIMatchFixed::Build(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIMatchFixed>();
  kit::Panel(root, {0.10f, 0.11f, 0.20f, 0.92f});
  engine::GameObject* panes = kit::Node(root, "Patterns", {0, 0}, {0, 0});
  ScaleTo(panes, kPatternScale);
  screen->patterns = panes;
  engine::GameObject* content = kit::Node(root, "Content", {0, 0}, {0, 0});
  ScaleTo(content, kContentScale);
  screen->burst = kit::Box(content, "Burst", {0, 0}, {120, 120}, {1, 0.86f, 0.2f, 1});
  screen->burst->SetSprite(MAR_ScreenArt::Burst(14));
  engine::GameObject* people = kit::Node(content, "Puppets", {0, 0}, {0, 0});
  // Scales multiply down the tree: the figures' container ends up at 2.4 x 0.5 = 1.2 of the
  // reference size.
  ScaleTo(people, 0.5f);
  screen->puppets = people;
  screen->vLabel = kit::Label("V", content, {-16, 10}, {60, 70}, "V", 60, {1, 0.3f, 0.25f, 1});
  screen->sLabel = kit::Label("S", content, {16, -10}, {60, 70}, "S", 60, {0.25f, 0.55f, 1, 1});
  screen->vLabel->SetBold(true);
  screen->sLabel->SetBold(true);
  // Placed in content units: -260 x 2.4 puts the banner 624 below the centre, and 440 x 2.4 makes
  // it 1056 wide.
  screen->uiRule = MAR_UIRule::Build(content, {0, -260}, 440);
  return root;
}

}  // namespace martial
