/*
 * Shows the local player's rank, points and riichi mark on whichever of its objects are set; the
 * caller decides the values and when the mark shows.
 */
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "frame/util/Util.h"
#include "games/buzzer_quiz/play/BQPlayText.h"

void BQMyScoreInfoView::SetRank(int32_t rank) {
  if (_rankText) _rankText->SetText(std::to_string(rank));
  // The rank gives a text key and the key gives the suffix, so number and suffix change together.
  if (_rankUnitText)
    _rankUnitText->SetText(buzzer_quiz::BQPlayText::Get(common::Util::GetRankingKey(rank)));
}

void BQMyScoreInfoView::SetPoint(int32_t point) {
  if (_pointText) _pointText->SetText(std::to_string(point));
}

void BQMyScoreInfoView::SetPointColor(engine::Color color) {
  if (_pointText) _pointText->SetColor(color);
}

void BQMyScoreInfoView::ShowRiichi() {
  if (_riichiObject) _riichiObject->SetActive(true);
}

void BQMyScoreInfoView::HideRiichi() {
  if (_riichiObject) _riichiObject->SetActive(false);
}

// Reads the mark's own switch, so a hidden parent does not change the answer.
bool BQMyScoreInfoView::IsRiichi() const { return _riichiObject && _riichiObject->ActiveSelf(); }

engine::Color BQMyScoreInfoView::PointColor() const {
  return _pointText ? _pointText->color() : engine::Color::White();
}
