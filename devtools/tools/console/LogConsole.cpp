#include "devtools/tools/console/LogConsole.h"

#include <algorithm>
#include <cmath>

#include "devtools/tools/DevUi.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"

namespace devtools {

namespace {
// Under the menu, so that its open button stays in reach; above every game canvas.
constexpr int kConsoleSortingOrder = 29999;

std::string_view Prefix(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Warning:
      return "[W] ";
    case engine::LogLevel::Error:
      return "[E] ";
    case engine::LogLevel::Info:
      break;
  }
  return "";
}
}  // namespace

void LogConsole::Awake() {
  // Listens for its whole life, shown or not, so that opening it shows what came before.
  _logConnection = engine::Log::Listen([this](engine::LogLevel level, std::string_view text) {
    Append(std::string(Prefix(level)) + std::string(text));
  });
  SetShown(false);
}

void LogConsole::Append(std::string line) {
  // One entry per line of the text, so that scrolling moves by what is seen.
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find('\n', start);
    if (end == std::string::npos) end = line.size();
    _lines.push_back(line.substr(start, end - start));
    if (_scroll > 0) ++_scroll;  // scrolled back: keep the same lines in view
    start = end + 1;
  }
  while (_lines.size() > kMaxLines) _lines.pop_front();
  ScrollBy(0);
  _dirty = true;
}

void LogConsole::SetShown(bool shown) {
  if (auto* panel = _panel.Get()) panel->SetActive(shown);
  _dirty = true;
}

bool LogConsole::IsShown() const {
  auto* panel = _panel.Get();
  return panel && panel->ActiveSelf();
}

void LogConsole::ScrollBy(int lines) {
  int most = std::max(0, static_cast<int>(_lines.size()) - kVisibleLines);
  _scroll = std::clamp(_scroll + lines, 0, most);
  _dirty = true;
}

std::string LogConsole::VisibleText() const {
  int end = static_cast<int>(_lines.size()) - _scroll;
  int begin = std::max(0, end - kVisibleLines);
  std::string text;
  for (int i = begin; i < end; ++i) {
    if (i > begin) text += '\n';
    text += _lines[static_cast<size_t>(i)];
  }
  return text;
}

void LogConsole::OnDrag(engine::ui::PointerEventData& eventData) {
  // Dragging down pulls older lines into view.
  _dragRemainder += eventData.delta.y / kLineHeight;
  int whole = static_cast<int>(std::trunc(_dragRemainder));
  _dragRemainder -= static_cast<float>(whole);
  if (whole != 0) ScrollBy(-whole);
}

void LogConsole::OnScroll(engine::ui::PointerEventData& eventData) {
  ScrollBy(static_cast<int>(std::lround(eventData.scrollDelta.y * 3)));
}

void LogConsole::LateUpdate() {
  if (!_dirty || !IsShown()) return;
  _dirty = false;
  // The log's own lines are plain text: a tag in a message must not restyle the console.
  if (auto* text = _text.Get()) text->SetText(VisibleText());
}

namespace {
engine::GameObject* BuildConsole(engine::GameObject* parent) {
  engine::GameObject* go = ui::MakeCanvas(parent, "DebugUiConsole", kConsoleSortingOrder);
  auto* console = go->AddComponent<LogConsole>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", go);
  ui::Place(panel, {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0});
  ui::Panel(panel, engine::Color(0, 0, 0, 0.72f));
  engine::GameObject* lines = engine::GameObject::Create("Lines", panel);
  ui::Stretch(lines, 16);
  auto* text = lines->AddComponent<engine::ui::Text>();
  text->SetFontSize(22);
  text->SetColor(engine::Color(0.9f, 1, 0.9f, 1));
  text->SetRichText(false);
  text->SetEnableWordWrapping(false);
  text->SetOverflowMode(engine::text::Overflow::Truncate);
  text->SetHorizontalAlignment(engine::text::HAlign::Left);
  text->SetVerticalAlignment(engine::text::VAlign::Bottom);
  text->SetLineSpacing(LogConsole::kLineHeight - 22);
  text->raycastTarget = false;
  console->_panel = panel;
  console->_text = text;
  return go;
}
}  // namespace

void RegisterLogConsoleTemplate() {
  TemplateRegistry::Register(kDebugConsoleTemplate, BuildConsole);
}

}  // namespace devtools
