/*
 * Shows the round's result as one row per team with the teams' puppets above. Reset builds rows
 * and figures once, then gives each row its old total and its gain, and the master stores the new
 * totals in the room. Show starts a chain in which each step calls the next: rows appear, scores
 * are added, rows are sorted, puppets take their poses, buttons come in. Sorting reorders
 * teamScoreList itself, so afterwards an index into it is a rank, while puppetList stays in
 * creation order.
 */
#include "games/martial/screens/MAR_UIScoreBoard.h"

#include <algorithm>
#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIScoreButtons.h"
#include "games/martial/screens/MAR_UITeamScore.h"
#include "games/martial/world/MAR_GameController.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using Motion = MAR_UIPuppet::Motion;
// Rows and figures are laid out at the reference's half size and shown doubled.
constexpr float kBoardScale = 2;

// False without a controller or mode data. Callers also check for two rows before they use the
// two-sided layout.
bool IsTeamMode() {
  MAR_UIController* ui = MAR_UIController::Instance();
  const MAR_ModeData* mode = ui ? ui->currentModeData : nullptr;
  return mode && (mode->mode == C::ModeCoop || mode->mode == C::ModeMatchCoop);
}
}  // namespace

// Expects totals sorted from high to low. A sole leader gets Grad, tied leaders get Bye, and a
// leader without points gets Idle. For 5, 3, 3, 1 the result is Grad, Bye, Bye, Idle; for 5, 5, 2
// it is Bye, Bye, Idle.
std::vector<Motion> MAR_UIScoreBoard::RowMotions(const std::vector<int>& totals) {
  std::vector<Motion> motions;
  for (size_t i = 0; i < totals.size(); ++i) {
    if (i == 0) {
      if (totals[0] <= 0)
        motions.push_back(Motion::Idle);
      else if (totals.size() > 1 && totals[1] < totals[0])
        motions.push_back(Motion::Grad);
      else
        motions.push_back(Motion::Bye);
      continue;
    }
    // Equal totals share a pose. Otherwise Bye goes only to the place right behind a sole leader,
    // and only if it is above the last total: with 5, 3 the second is also the last and gets Idle.
    if (totals[i] == totals[i - 1])
      motions.push_back(motions[i - 1]);
    else if (motions[i - 1] == Motion::Grad && totals[i] > totals.back())
      motions.push_back(Motion::Bye);
    else
      motions.push_back(Motion::Idle);
  }
  return motions;
}

void MAR_UIScoreBoard::ResetLocalize() { scoreButtons->ResetLocalize(); }

// Does nothing without a game controller. Later calls keep the rows and figures and only work out
// the scores again.
void MAR_UIScoreBoard::Reset() {
  MAR_UIController* ui = MAR_UIController::Instance();
  MAR_GameController* game = MAR_GameController::Instance();
  if (!game) return;
  if (!_built) {
    _built = true;
    int maxIcons = 0;
    for (const auto& role : game->roleList) {
      MAR_UITeamScore* row = nullptr;
      // Roles of the same team share a row, so a row is built only for a team not met before.
      for (auto& r : teamScoreList)
        if (r && r->team() == role->team) row = r.Get();
      if (!row) {
        row = MAR_UITeamScore::Build(teamScores->gameObject());
        row->Init();
        row->SetTeam(role->team);
        teamScoreList.push_back(row);
      }
      maxIcons = std::max(maxIcons, row->AddRole(*role));
      MAR_UIPuppet* figure = ui ? ui->InstantiatePuppet(puppets->gameObject()) : nullptr;
      // A role whose figure could not be made still keeps its place in the row.
      if (!figure) continue;
      figure->Reset(MAR_UIRoleView::Of(*role));
      figure->gameObject()->SetActive(true);
      puppetList.push_back(figure);
      // The figure is listed twice: the board's list gives the team-mode positions, the row's list
      // lets the figure follow its row when the rows are sorted.
      row->puppetList.push_back(figure);
    }
    // Rows get one common size from the largest AddRole result. This comes before the positioning,
    // which spaces the rows by the first row's height.
    for (auto& row : teamScoreList) row->SetSize(maxIcons);
    ResetScorePositions(nullptr, 0);
    if (!teamScoreList.empty()) {
      auto* first = RectTransform::Of(teamScoreList.front()->gameObject());
      // Puts the puppets' origin on the upper edge of the top row: a row at 100 with height 80
      // gives 140.
      puppets->SetAnchoredPosition(
          {puppets->anchoredPosition().x, first->anchoredPosition().y + first->sizeDelta().y / 2});
    }
  }
  MAR_RoomProperties* room = ui ? ui->roomProperties() : nullptr;
  std::vector<int32_t> totals = room ? room->TotalScores() : std::vector<int32_t>{};
  // Missing entries count as 0, so a room without scores, or no room at all, still gives every
  // team a total.
  totals.resize(MAR_RoomProperties::kTeamCount, 0);
  // Returns a reference, so the additions below change totals itself. A team number beyond the
  // list uses entry 0.
  auto total = [&totals](uint8_t team) -> int32_t& {
    return totals[team < totals.size() ? team : 0];
  };
  if (IsTeamMode() && teamScoreList.size() >= 2) {
    MAR_UITeamScore* first = teamScoreList[0].Get();
    MAR_UITeamScore* second = teamScoreList[1].Get();
    // Rows receive the totals from before this round; the point is added to totals only
    // afterwards, so the gain can be shown as a separate step.
    first->SetScore(total(first->team()));
    second->SetScore(total(second->team()));
    // The result is seen from the first row's team, so a loss gives the point to the second. From
    // 2 and 3, a win makes 3 and 3; a draw leaves both as they are. Without a controller the round
    // counts as a draw.
    const int r = ui ? ui->GetResult(first->team()) : MAR_UIController::ResultDraw;
    if (r == MAR_UIController::ResultLose) {
      first->Reset(0, 4);
      second->Reset(1, 1);
      total(second->team()) += 1;
    } else if (r == MAR_UIController::ResultWin) {
      first->Reset(1, 1);
      second->Reset(0, 4);
      total(first->team()) += 1;
    } else {
      first->Reset(0, 2);
      second->Reset(0, 2);
    }
  } else {
    for (auto& row : teamScoreList) {
      row->SetScore(total(row->team()));
      // The row's gain is read after its own Reset and then combined with the old total.
      row->Reset();
      total(row->team()) = AddedTotal(total(row->team()), row->GetAdd());
    }
  }
  // The first master of the round fixes the totals; a later one keeps them.
  if (room && MAR_Util::IsMasterClient() && room->FixedScores().empty()) {
    room->SetFixedScores(totals);
    room->Save();
  }
}

// The given action is passed along the whole chain and reaches the score buttons at the end. If
// the board is destroyed between steps, the chain ends without running it.
void MAR_UIScoreBoard::Show(std::function<void()> action, float duration) {
  MAR_UIBase::Show(nullptr, 0);
  canvasGroup()->alpha = 1;
  MAR_UIController::PlaySE("Se_Elec");
  engine::Ref<MAR_UIScoreBoard> self(this);
  auto next = [self, duration, action = std::move(action)] {
    if (self) self->AddScores(action, duration);
  };
  if (teamScoreList.empty()) return next();
  // Each row starts 0.1 seconds after the one before, so a fourth row starts at 0.3. Only the last
  // row carries the callback, because it finishes last.
  for (size_t i = 0; i < teamScoreList.size(); ++i)
    teamScoreList[i]->Show(i + 1 == teamScoreList.size() ? std::function<void()>(next) : nullptr,
                           duration, 0.1f * static_cast<float>(i));
}

void MAR_UIScoreBoard::AddScores(std::function<void()> action, float duration) {
  engine::Ref<MAR_UIScoreBoard> self(this);
  auto next = [self, duration, action = std::move(action)] {
    if (self) self->SortScores(action, duration);
  };
  if (teamScoreList.empty()) return next();
  // All rows count at the same time, and again only the last one continues the chain; a callback
  // on each would start the sorting several times.
  for (size_t i = 0; i < teamScoreList.size(); ++i)
    teamScoreList[i]->ShowScore(
        i + 1 == teamScoreList.size() ? std::function<void()>(next) : nullptr, duration);
}

void MAR_UIScoreBoard::SortScores(std::function<void()> action, float duration) {
  // The old order is copied to find out whether any row changes place; if none does, the sound and
  // the movement are skipped.
  std::vector<engine::Ref<MAR_UITeamScore>> before = teamScoreList;
  // Equal totals keep their order, so that a tie moves nobody.
  std::stable_sort(teamScoreList.begin(), teamScoreList.end(),
                   [](const auto& a, const auto& b) { return a->score() > b->score(); });
  engine::Ref<MAR_UIScoreBoard> self(this);
  auto next = [self, duration, action = std::move(action)] {
    if (self) self->ShowPuppets(action, duration);
  };
  bool changed = false;
  for (size_t i = 0; i < before.size(); ++i)
    changed = changed || before[i]->team() != teamScoreList[i]->team();
  if (!changed) return next();
  MAR_UIController::PlaySE("Se_SwishLong");
  ResetScorePositions(std::move(next), duration);
}

// Only the last row gets the action. With no rows it runs at once, which also keeps front() from
// being called on an empty list.
void MAR_UIScoreBoard::ResetScorePositions(std::function<void()> action, float duration) {
  const size_t n = teamScoreList.size();
  if (n == 0) return Run(action);
  const float h = RectTransform::Of(teamScoreList.front()->gameObject())->sizeDelta().y;
  for (size_t i = 0; i < n; ++i) {
    // Centres the rows around 0 with a gap of about 3% of their height. Four rows of height 32 are
    // 33 apart and land at 49.5, 16.5, -16.5 and -49.5.
    const float y = h * 1.03125f * ((static_cast<float>(n) - 1) / 2 - static_cast<float>(i));
    teamScoreList[i]->SetAnchoredPositionY(y, i + 1 == n ? action : nullptr, duration);
  }
}

void MAR_UIScoreBoard::ShowPuppets(std::function<void()> action, float duration) {
  if (IsTeamMode() && teamScoreList.size() >= 2) {
    const size_t n = puppetList.size();
    // Positions go by creation order, not by rank: of four figures, the first and third stand on
    // the left, the second and fourth on the right. Numbers other than three and four leave the
    // figures where they are.
    static const std::vector<engine::Vec2> four{{-90, 0}, {30, 0}, {-30, 0}, {90, 0}};
    static const std::vector<engine::Vec2> three{{-90, 0}, {60, 0}, {-30, 0}};
    const std::vector<engine::Vec2>* at = n == 4 ? &four : n == 3 ? &three : nullptr;
    for (size_t i = 0; at && i < n; ++i)
      if (puppetList[i]) puppetList[i]->SetAnchoredPosition((*at)[i]);
    const int a = teamScoreList[0]->score(), b = teamScoreList[1]->score();
    // The side with more points gets Grad and the other Idle; a tie gives both Bye.
    const Motion first = a > b ? Motion::Grad : a < b ? Motion::Idle : Motion::Bye;
    const Motion second = a > b ? Motion::Idle : a < b ? Motion::Grad : Motion::Bye;
    for (size_t k = 0; k < teamScoreList[0]->puppetList.size(); ++k) ResetPuppetMotion(0, k, first);
    for (size_t k = 0; k < teamScoreList[1]->puppetList.size(); ++k) ResetPuppetMotion(1, k, second);
  } else {
    const size_t n = teamScoreList.size();
    // Here positions go by rank: with three rows the leader stands in the middle, with four the
    // first two take the inner places. Only the first figure of each row is placed and posed.
    static const std::vector<engine::Vec2> four{{-30, 0}, {30, 0}, {-90, 0}, {90, 0}};
    static const std::vector<engine::Vec2> three{{0, 0}, {-80, 0}, {80, 0}};
    static const std::vector<engine::Vec2> two{{-60, 0}, {60, 0}};
    const std::vector<engine::Vec2>* at = n == 4 ? &four : n == 3 ? &three : n == 2 ? &two : nullptr;
    std::vector<int> totals;
    for (auto& row : teamScoreList) totals.push_back(row->score());
    const std::vector<Motion> motions = RowMotions(totals);
    for (size_t i = 0; i < n; ++i) {
      auto& figures = teamScoreList[i]->puppetList;
      if (at && !figures.empty() && figures[0]) figures[0]->SetAnchoredPosition((*at)[i]);
      ResetPuppetMotion(i, 0, motions[i]);
    }
  }
  puppets->gameObject()->SetActive(true);
  engine::Ref<MAR_UIScoreBoard> self(this);
  ScaleTo(puppets->gameObject(), 1, duration, Ease::OutQuad,
          [self, duration, action = std::move(action)] {
            // The buttons come only after the puppets have grown to full size. If the board is
            // gone by then, the action still runs.
            if (self) self->scoreButtons->Show(action, duration);
            else Run(action);
          });
}

// The first index is a place in the current order of teamScoreList, so after sorting it means the
// rank. Indexes out of range and missing figures are ignored.
void MAR_UIScoreBoard::ResetPuppetMotion(size_t teamScoreIdx, size_t puppetIdx, Motion status) {
  if (teamScoreIdx >= teamScoreList.size()) return;
  auto& figures = teamScoreList[teamScoreIdx]->puppetList;
  if (puppetIdx >= figures.size() || !figures[puppetIdx]) return;
  MAR_UIPuppet* figure = figures[puppetIdx].Get();
  // A lone figure keeps its size; among several, the size shows the standing: 0.8 for Grad, 0.65
  // for Bye, 0.5 for Idle.
  const bool scaled = puppetList.size() > 1;
  engine::GameObject* go = figure->gameObject();
  if (status == Motion::Bye) {
    // The outer hand is chosen from the side the figure stands on, so its position has to be set
    // before this call.
    figure->Bye(figure->anchoredPosition().x < 0 ? C::LimbIdHandL : C::LimbIdHandR, nullptr, -1,
                kDuration);
    if (scaled) SetScale(go, 0.65f);
  } else if (status == Motion::Grad) {
    // Later siblings are drawn on top, so the winner overlaps its neighbours, while an idle figure
    // is sent to the back below.
    go->SetSiblingIndex(static_cast<int>(go->Parent()->ChildCount()) - 1);
    figure->Grad(nullptr, -1, kDuration);
    if (scaled) SetScale(go, 0.8f);
  } else {
    go->SetSiblingIndex(0);
    figure->Idle(nullptr, 0);
    if (scaled) SetScale(go, 0.5f);
  }
}

void MAR_UIScoreBoard::Hide(std::function<void()> action, float duration) {
  Tween::KillTweensOf(puppets->gameObject());
  Tween::KillTweensOf(canvasGroup());
  // A board that is not visible is closed in zero time, since there is nothing to watch.
  const bool animate = duration > 0 && gameObject()->ActiveInHierarchy();
  ScaleTo(puppets->gameObject(), 0, animate ? duration : 0, Ease::OutQuad);
  for (auto& row : teamScoreList)
    if (row) row->Hide(nullptr, animate ? duration : 0);
  engine::Ref<MAR_UIScoreBoard> self(this);
  // Puppets, rows and buttons leave together, and the buttons' callback does the final clean-up.
  // The action runs even if the board was destroyed meanwhile.
  scoreButtons->Hide(
      [self, action = std::move(action)] {
        if (!self) return Run(action);
        self->puppets->gameObject()->SetActive(false);
        // Puts the figures back to Idle so that none keeps its result pose while the board is
        // hidden.
        for (auto& figure : self->puppetList)
          if (figure) figure->Idle(nullptr, 0);
        self->MAR_UIBase::Hide(action, 0);
      },
      animate ? duration : 0);
}

engine::GameObject* MAR_UIScoreBoard::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* board = root->AddComponent<MAR_UIScoreBoard>();
  engine::GameObject* area = kit::Node(root, "Board", {0, -40}, {0, 0});
  // Doubles everything under this node, so the rows' width of 460 is drawn as 920. The buttons are
  // children of the root and keep their own scale.
  SetScale(area, kBoardScale);
  engine::GameObject* rows = kit::Node(area, "TeamScores", {0, -60}, {460, 0});
  board->teamScores = RectTransform::Of(rows);
  engine::GameObject* figures = kit::Node(area, "Puppets", {0, 0}, {0, 0});
  board->puppets = RectTransform::Of(figures);
  board->scoreButtons = MAR_UIScoreButtons::Build(root, {0, -720});
  // Starting at scale 0 and inactive gives ShowPuppets something to grow from; Hide returns to the
  // same state.
  SetScale(figures, 0);
  figures->SetActive(false);
  return root;
}

}  // namespace martial
