/*
 * Declares a cell with three exclusive panels, for one leader, several leaders or none, and
 * remembers which was chosen last.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/widgets/AbbreviationText.h"

namespace quorvel {

// One question of the final result: its text and the member (or members) it named.
class QV_ResultCell : public QV_UIBase {
 public:
  // None is the state before the first choice; passed to ShowOnly, it would switch all three
  // panels off.
  enum class Panel { None, Single, Multiple, NoApplicable };

  void Init() override;
  void SetData(const QVOrderData& question);
  void ShowMostVotes(const QVAnswerData& leader);
  void ShowMultipleMostVoters(const std::vector<QVAnswerData>& leaders);
  void ShowNoApplicable();
  // Tells the last panel chosen, not whether the cell is visible: Init hides the cell without
  // changing this.
  Panel Shown() const { return _shown; }

  engine::Ref<engine::GameObject> _mostVoter;
  engine::Ref<engine::GameObject> _multipleMostVoter;
  engine::Ref<engine::GameObject> _noApplicable;
  engine::Ref<PlayerIcon> _playerIcon;
  // Belongs to the single-leader panel, as does the icon; the next two names serve the panel for
  // several.
  engine::Ref<AbbreviationText> _userName_1;
  engine::Ref<AbbreviationText> _userName_2;
  engine::Ref<AbbreviationText> _userName_3;
  engine::Ref<engine::ui::Text> _otherPersonText;
  engine::Ref<engine::ui::Text> _questionText;

 private:
  void ShowOnly(Panel panel);
  Panel _shown = Panel::None;
};

}  // namespace quorvel
