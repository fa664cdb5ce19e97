#include "games/buzzer_quiz/play/BQReportToast.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/buzzer_quiz/play/BQPlayText.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace buzzer_quiz {

void BQReportToast::Init() {
  if (_canvasGroup) _canvasGroup->alpha = 0;
  if (_hasFade) {
    _fade.Kill();
    _hasFade = false;
  }
}

void BQReportToast::ShowToast() { ShowText(BQPlayText::Get("buzzerquiz_play_reported")); }

void BQReportToast::ShowText(const std::string& text) {
  Init();
  if (_text) _text->SetText(text);
  if (!_canvasGroup) return;
  engine::Ref<BQReportToast> self(this);
  _fade = engine::ui::UITween::Fade(_canvasGroup.Get(), 1, FadeSeconds).OnComplete([self] {
    if (!self || !self->_canvasGroup) return;
    self->_fade =
        engine::ui::UITween::Fade(self->_canvasGroup.Get(), 0, FadeSeconds).SetDelay(ShowSeconds);
  });
  _hasFade = true;
}

float BQReportToast::Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 0.f; }

BQReportToast* BQReportToast::Build(engine::GameObject* parent) {
  // One line in the strip just above the own-score panel, clear of the report button.
  return Build(parent, {0, 740}, 1);
}

BQReportToast* BQReportToast::Build(engine::GameObject* parent, engine::Vec2 pos, int lines) {
  constexpr float kLine = 48;  // one wrapped line of the smaller text
  engine::GameObject* go = common::kit::Node(parent, "BQReportToast", pos,
                                             {1040, lines <= 1 ? 96.f : kLine * lines + 32});
  auto* toast = go->AddComponent<BQReportToast>();
  toast->_canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
  toast->_canvasGroup->alpha = 0;
  common::kit::Panel(go, engine::Color(0.1f, 0.1f, 0.1f, 0.85f));
  toast->_text = common::kit::Label(go, BQPlayText::Get("buzzerquiz_play_reported"),
                                    lines <= 1 ? 38.f : 34.f, engine::Color::White());
  // A long text (a folder's path) breaks inside its words rather than running off the screen.
  toast->_text->SetEnableWordWrapping(lines > 1);
  return toast;
}

}  // namespace buzzer_quiz
