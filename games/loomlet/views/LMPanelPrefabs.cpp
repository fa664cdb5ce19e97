// The panels' templates, drawn in code at the reference resolution.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/loomlet/views/LMPanels.h"
#include "games/loomlet/views/LMPrefabs.h"
#include "ui/icons/IconShapes.h"
#include "ui/kana/KanaTemplates.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/SoftwareKeyboard.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/WidgetBuild.h"

namespace loomlet {

namespace {

namespace kit = common::kit;
using common::build::AddImage;
using common::build::AddText;
using common::build::Node;
using common::build::Stretch;
using engine::GameObject;
using R = Constants::RuleType;

// The shape is drawn in plain white, so the card's colour comes from the image's tint alone.
engine::ui::Image* Card(GameObject* go, engine::Color color) {
  return AddImage(go, color, common::IconShapes::RoundedSquare(64, 28, {1, 1, 1, 1}));
}

// Returns the button's GameObject instead of the button, because ModeRuleSetting only shows or
// hides these at the ends of a range. Release keeps the handler connected after the handle from
// Connect is gone.
GameObject* Small(GameObject* parent, const char* name, const char* label, engine::Vec2 pos,
                  std::function<void()> onClick) {
  const common::Theme& theme = common::Theme::Current();
  engine::ui::Button* button =
      kit::MakeButton(parent, name, label, theme.accent, pos, {110, 110}, 64);
  (void)button->onClick.Connect(std::move(onClick)).Release();
  return button->gameObject();
}

// Lays out the owner's rule panel and fills the references that ModeRuleSetting works on. The
// value texts start empty and get their numbers from UpdateView, which the panel's Start calls.
GameObject* BuildRuleSetting(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node(ModeRuleSetting::TemplateName, parent, {0, -120}, {960, 1100});
  Card(root, theme.surface);
  auto* panel = root->AddComponent<ModeRuleSetting>();
  // The click handlers capture this reference and test it on each click, so a click that arrives
  // after the panel is gone does nothing.
  engine::Ref<ModeRuleSetting> self(panel);
  AddText(Node("Title", root, {0, 470}, {900, 90}), kit::Translate("loomlet_rule_title"), 60,
          theme.primary);
  // One caption with its value box below. The caption sits 80 above y and the box 20 below it: y =
  // 60 puts the box at 40, the height of the draw-time buttons, and y = -180 puts it at -200,
  // level with the turn buttons. Moving a row means moving its buttons too. The value reference is
  // passed in so that the panel's own field is filled.
  auto row = [&](const char* key, float y, engine::Ref<engine::ui::Text>& value) {
    AddText(Node("Caption", root, {0, y + 80}, {900, 60}), kit::Translate(key), 40, theme.ink);
    GameObject* box = Node("Value", root, {0, y - 20}, {300, 110});
    Card(box, theme.field);
    value = AddText(Stretch("Text", box), "", 64, theme.primary, "OdibeeSans-Regular SDF");
  };
  // The number of players is only displayed, so this row has no minus or plus beside it.
  row("loomlet_rule_players", 300, panel->_playersText);
  row("loomlet_rule_drawtime", 60, panel->_drawTimeText);
  row("loomlet_rule_turns", -180, panel->_questionText);
  // Minus and plus stand 260 to either side of a box 300 wide. Each is 110 wide, so its inner edge
  // is at 205 and leaves a gap of 55 to the box's edge at 150.
  panel->_drawMinus = Small(root, "DrawMinus", "−", {-260, 40}, [self] {
    if (self) self->OnClickMinus(R::DrawTime);
  });
  panel->_drawPlus = Small(root, "DrawPlus", "+", {260, 40}, [self] {
    if (self) self->OnClickPlus(R::DrawTime);
  });
  panel->_questionMinus = Small(root, "QuestionMinus", "−", {-260, -200}, [self] {
    if (self) self->OnClickMinus(R::QuestionNum);
  });
  panel->_questionPlus = Small(root, "QuestionPlus", "+", {260, -200}, [self] {
    if (self) self->OnClickPlus(R::QuestionNum);
  });
  // Starting the game isn't decided here: the click only raises _startListener, and whoever is
  // connected to it acts.
  engine::ui::Button* start = kit::MakeButton(root, "StartButton", kit::Translate("loomlet_start"),
                                              theme.accent, {0, -420}, {620, 140}, 52);
  (void)start->onClick
      .Connect([self] {
        if (self) self->OnclickGameStart();
      })
      .Release();
  panel->_startButton = start;
  return root;
}

// Builds the page that the other players read while the owner sets the rules. Its texts are fixed
// when it is built; the loading bar is the one part handed to HowToPlay.
GameObject* BuildHowToPlay(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node(HowToPlay::TemplateName, parent, {0, -120}, {960, 1100});
  Card(root, theme.surface);
  auto* page = root->AddComponent<HowToPlay>();
  AddText(Node("Title", root, {0, 460}, {900, 90}), kit::Translate("loomlet_howtoplay_title"), 60,
          theme.primary);
  engine::ui::Text* body = AddText(Node("Body", root, {0, 60}, {860, 640}),
                                   kit::Translate("loomlet_howtoplay_body"), 38, theme.ink);
  // The body is a long text in a box 860 wide, so it has to wrap to stay inside.
  body->SetEnableWordWrapping(true);
  AddText(Node("Wait", root, {0, -380}, {900, 60}), kit::Translate("loomlet_howtoplay_wait"), 36,
          theme.muted);
  page->LoadingBar = kit::Bar(root, "LoadingBar", {0, -460}, {760, 28}, theme.field, theme.accent);
  // Must come after LoadingBar is assigned: Initialize skips a null bar, and the bar would then
  // keep whatever fill it was built with.
  page->Initialize();
  return root;
}

// Builds the drawer's strip of controls below the canvas. The panel holds no drawing logic: time
// text and bar are filled from outside, and clicks go on through _buttonListener.
GameObject* BuildDrawingUser(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node(LMDrawingUserUI::TemplateName, parent, {0, -760}, {1080, 300});
  auto* panel = root->AddComponent<LMDrawingUserUI>();
  panel->TimeBer = kit::Bar(root, "TimeBar", {-60, 110}, {820, 30}, theme.field, theme.accent);
  panel->TimerText = AddText(Node("TimerText", root, {440, 110}, {140, 70}), "", 56, theme.primary,
                             "OdibeeSans-Regular SDF");
  engine::Ref<LMDrawingUserUI> self(panel);
  // Each key serves twice, as the button's node name and as the key of its translated label. The x
  // positions are 340 apart for buttons 300 wide, which leaves 40 between them.
  const struct {
    const char* key;
    LMDrawingUserUI::ButtonType type;
    float x;
  } buttons[] = {{"loomlet_clear", LMDrawingUserUI::ButtonType::Clear, -340},
                 {"loomlet_back", LMDrawingUserUI::ButtonType::Back, 0},
                 {"loomlet_done", LMDrawingUserUI::ButtonType::Done, 340}};
  for (const auto& b : buttons) {
    // Copied into a local so that the handler can capture it by value; b refers to a table that is
    // gone once this function returns. OnclickButton takes an int and turns it back into a
    // ButtonType.
    const int type = static_cast<int>(b.type);
    engine::ui::Button* button =
        kit::MakeButton(root, b.key, kit::Translate(b.key),
                        b.type == LMDrawingUserUI::ButtonType::Done ? theme.accent : theme.primary,
                        {b.x, -40}, {300, 130}, 42);
    (void)button->onClick
        .Connect([self, type] {
          if (self) self->OnclickButton(type);
        })
        .Release();
  }
  return root;
}

// Builds the watchers' panel at the same place and size as the drawer's panel.
GameObject* BuildGameWait(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node(LMGameWaitUI::TemplateName, parent, {0, -760}, {1080, 300});
  auto* panel = root->AddComponent<LMGameWaitUI>();
  panel->NameText = AddText(Node("NameText", root, {0, 100}, {1000, 70}), "", 46, theme.primary);
  panel->TimerBar = kit::Bar(root, "TimerBar", {-60, 10}, {820, 30}, theme.field, theme.accent);
  panel->TimerText = AddText(Node("TimerText", root, {440, 10}, {140, 70}), "", 56, theme.primary,
                             "OdibeeSans-Regular SDF");
  GameObject* next = Node("NextUserTurn", root, {0, -90}, {700, 90});
  Card(next, theme.highlight);
  AddText(Stretch("Text", next), kit::Translate("loomlet_next_turn"), 44, theme.ink);
  // The notice starts hidden, so it shows only once something switches it on for the next drawer.
  next->SetActive(false);
  panel->NextUserTurn = next;
  return root;
}

constexpr int kWordSlots = 8;
constexpr float kDrawingNameWidth = 1080;
constexpr float kWordMargin = 40;

// Builds the word-entry page: picture, countdown, word slots, two buttons and the keyboard, from
// top to bottom. It only creates the parts and stores them; DrawingName::Init later connects the
// keyboard to the field and the timer to the bar, so the page doesn't react to keys before that
// call.
GameObject* BuildDrawingName(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = Node(DrawingName::TemplateName, parent, {0, 0}, {kDrawingNameWidth, 1700});
  Card(root, theme.paper);
  auto* panel = root->AddComponent<DrawingName>();
  AddText(Node("Title", root, {0, 780}, {1000, 80}), kit::Translate("loomlet_input_title"), 50,
          theme.primary);
  GameObject* picture = Node("Picture", root, {0, 450}, {520, 520});
  AddImage(picture, {1, 1, 1, 1});
  // The raw image lies on a white frame, so transparent parts of the drawing show as white paper.
  panel->_picture = Stretch("Image", picture)->AddComponent<engine::ui::RawImage>();
  panel->_timeBar = kit::Bar(root, "TimeBar", {-60, 150}, {820, 30}, theme.field, theme.accent);
  // The countdown sits on the same root as the panel, so both are destroyed together when the word
  // is done.
  auto* timer = root->AddComponent<Timer>();
  timer->_timeText = AddText(Node("TimerText", root, {440, 150}, {140, 70}), "", 56, theme.primary,
                             "OdibeeSans-Regular SDF");
  panel->_timer = timer;
  GameObject* field = KanaTemplates::BuildOutputTextField(root, kWordSlots);
  auto* fieldRect = engine::ui::RectTransform::Of(field);
  fieldRect->SetAnchoredPosition({0, 30});
  // The word's slots at their kit size are wider than the screen: the row shrinks to keep a
  // margin at both edges.
  const float fit = (kDrawingNameWidth - 2 * kWordMargin) / fieldRect->sizeDelta().x;
  // Shrinks only, and equally in both directions so the letters keep their shape. The usable width
  // is 1080 - 2 * 40 = 1000: a row 1250 wide gets a scale of 0.8, while one 900 wide would give
  // more than 1 and keeps its size.
  if (fit < 1) field->transform().SetLocalScale({fit, fit, 1});
  panel->_outputTextField = field->GetComponentInChildren<OutputTextField>(true);
  GameObject* keyboard = KanaTemplates::BuildKeyboard(root);
  engine::ui::RectTransform::Of(keyboard)->SetAnchoredPosition({0, -420});
  panel->_keyboard = keyboard->GetComponentInChildren<SoftwareKeyboard>(true);
  engine::Ref<DrawingName> self(panel);
  engine::ui::Button* erase =
      kit::MakeButton(root, "Delete", kit::Translate("loomlet_input_delete"), theme.primary,
                      {-260, -100}, {360, 110}, 38);
  (void)erase->onClick
      .Connect([self] {
        if (self) self->OnclickBack();
      })
      .Release();
  // The button stays clickable with no word entered; OnClickDone itself ignores the click in that
  // case.
  engine::ui::Button* done = kit::MakeButton(root, "Done", kit::Translate("loomlet_input_done"),
                                             theme.accent, {260, -100}, {360, 110}, 44);
  (void)done->onClick
      .Connect([self] {
        if (self) self->OnClickDone();
      })
      .Release();
  return root;
}

}  // namespace

// Ties each panel's name to its builder. The names come from the panel classes, so the code that
// asks for a template and this table can't drift apart. A new panel needs a builder above and a
// line here.
void LMPrefabs::RegisterPanels() {
  KanaTemplates::Register();
  TemplateRegistry::Register(ModeRuleSetting::TemplateName, BuildRuleSetting);
  TemplateRegistry::Register(HowToPlay::TemplateName, BuildHowToPlay);
  TemplateRegistry::Register(LMDrawingUserUI::TemplateName, BuildDrawingUser);
  TemplateRegistry::Register(LMGameWaitUI::TemplateName, BuildGameWait);
  TemplateRegistry::Register(DrawingName::TemplateName, BuildDrawingName);
}

}  // namespace loomlet
