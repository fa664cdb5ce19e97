/*
 * Builds the screen's object trees in code and wires them to their views. Each builder makes a
 * root, adds the view component, creates the children and stores them in the view's fields, so the
 * view itself never searches for its parts here. Register puts the builders into the template
 * registry by name; BuildUI assembles the views under one root, and BuildCell makes a single row,
 * which the user list reaches through _cellPrefab. Click handlers hold an engine::Ref to their
 * view and test it before each call.
 */
#include "games/work_timer/views/WTViewTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/data/WTMasterData.h"
#include "games/work_timer/timer/WTRxUnixTimeTimer.h"
#include "games/work_timer/views/WT_InputCommentView.h"
#include "games/work_timer/views/WT_RuleSettingView.h"
#include "games/work_timer/views/WT_TimerView.h"
#include "games/work_timer/views/WT_TitleLoadingView.h"
#include "games/work_timer/views/WT_ToastView.h"
#include "games/work_timer/views/WT_UI.h"
#include "games/work_timer/views/WT_UserListCell.h"
#include "games/work_timer/views/WT_UserListView.h"
#include "ui/anim/UIAnimation.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/AbbreviationText.h"

namespace work_timer {

namespace {
namespace kit = common::kit;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::render::SpritePtr;
using engine::render::Texture;

const Color kWhite = Color::White();
const Color kGlass{1, 1, 1, 0.14f};
const Color kCard{1, 1, 1, 0.92f};
const Color kPlay = Color::FromRGBA8(0x1F, 0xC8, 0x30);
const Color kStop = Color::FromRGBA8(0xA8, 0xA8, 0xA8);

// Turns a signed distance in pixels, negative inside the shape, into alpha. Half a pixel or more
// outside gives 0, half a pixel or more inside gives 1, and a pixel centred on the edge gets 0.5;
// this ramp smooths the edges in Ring and Glyph.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// A white ring, anti-aliased, of `size` pixels with a band `width` wide.
SpritePtr Ring(int size, float width) {
  auto tex = std::make_shared<Texture>(size, size);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added 0.5 measures from the pixel's centre, which keeps the ring symmetric about the
      // middle of the texture.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // The larger of the two distances is negative only between the inner and outer edge. For
      // Ring(512, 44) the radii are 212 and 256: at d = 234 both terms are -22, so the pixel is
      // opaque; at d = 200 the second is 12, so it is clear.
      float band = std::max(d - r, (r - width) - d);
      tex->SetPixel(x, y, kWhite.WithAlpha(Coverage(band)));
    }
  return engine::render::Sprite::FromTexture(tex, "WTRing");
}

// A play triangle pointing right, or the two bars of a pause.
SpritePtr Glyph(int size, bool play) {
  auto tex = std::make_shared<Texture>(size, size);
  float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float inside;
      if (play) {
        // Inside the triangle (0.22s,0.12s)-(0.22s,0.88s)-(0.86s,0.5s).
        float left = s * 0.22f - px;
        // Half the triangle's height over its width, about 0.594: how far each slanted edge moves
        // from the centre line for every pixel away from the tip at 0.86s.
        float slope = (s * 0.38f) / (s * 0.64f);
        // The slanted edges are measured vertically, not at right angles, which makes the values
        // about 1.16 times the true distance and the smoothed edge slightly narrower. `bottom` is
        // the same test mirrored about the centre line.
        float top = (py - s * 0.5f) - slope * (s * 0.86f - px);
        float bottom = -(py - s * 0.5f) - slope * (s * 0.86f - px);
        // The maximum intersects the three half-planes: a single positive term puts the pixel
        // outside.
        inside = std::max({left, top, bottom});
      } else {
        // Each bar is a box given by its centre and half sizes. This one runs from 0.24s to 0.44s
        // across and the other from 0.56s to 0.76s, leaving a gap of 0.12s.
        float bar1 =
            std::max(std::fabs(px - s * 0.34f) - s * 0.1f, std::fabs(py - s * 0.5f) - s * 0.36f);
        float bar2 =
            std::max(std::fabs(px - s * 0.66f) - s * 0.1f, std::fabs(py - s * 0.5f) - s * 0.36f);
        // The minimum joins the two boxes, as being inside either bar is enough.
        inside = std::min(bar1, bar2);
      }
      tex->SetPixel(x, y, kWhite.WithAlpha(Coverage(inside)));
    }
  return engine::render::Sprite::FromTexture(tex, play ? "WTPlay" : "WTPause");
}

// A rounded rectangle that stretches to any size (the corners keep their radius).
engine::ui::Image* RoundedImage(engine::ui::Image* image, int size, int radius) {
  // The radius must stay below half of `size`, or no middle is left to stretch. A sprite of 96
  // with a radius of 40 keeps 16 pixels, and one of 60 with 28 keeps 4.
  image->SetSprite(common::IconShapes::RoundedSquare(size, radius, kWhite));
  image->SetType(engine::ui::Image::Type::Sliced);
  return image;
}

engine::ui::Text* Text(GameObject* parent, const std::string& name, const std::string& text,
                       float size, Color color, Vec2 pos, Vec2 rect) {
  return kit::LabelAt(parent, name, text, size, color, pos, rect);
}

// A round control with a glyph; returns its object.
GameObject* RoundButton(GameObject* parent, const std::string& name, Vec2 pos, float size,
                        Color color, bool play, std::function<void()> onClick) {
  GameObject* go = kit::Node(parent, name, pos, {size, size});
  auto* image = kit::Panel(go, color, true);
  image->SetSprite(common::IconShapes::Disc(128, kWhite));
  // The triangle's centroid lies at about 0.433 of the glyph's width, so it is nudged right to
  // look centred. On a button of 190 the centroid is some 6.3 units left of the middle and the
  // nudge is 7.6. The pause bars are symmetric and need none.
  GameObject* glyph =
      kit::Node(go, "Glyph", {play ? size * 0.04f : 0, 0}, {size * 0.5f, size * 0.5f});
  kit::Panel(glyph, kWhite)->SetSprite(Glyph(96, play));
  auto* button = go->AddComponent<engine::ui::Button>();
  button->onClick.Connect(std::move(onClick)).Release();
  return go;
}

// A full-screen dim that swallows touches, a white window on it, a title and a close button;
// the dialog's view is added on the root, with its two animations and its close bound.
template <class View>
View* MakeDialog(GameObject* parent, const std::string& name, Vec2 size, const std::string& title,
                 GameObject*& window) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* root = kit::Fill(name, parent);
  GameObject* dim = kit::Fill("Backdrop", root);
  kit::Picture(dim, theme.backdrop);
  // The window goes back to the caller through the reference, because the dialog's own controls
  // are added to it, while the view sits on the root above both the dim and the window.
  window = kit::Node(root, "Window", {0, 0}, size);
  RoundedImage(kit::Picture(window, kCard), 96, 40);
  // View must offer _bgAnimation, _dialogAnimation and a Hide that can be called without
  // arguments.
  auto* view = root->AddComponent<View>();
  // The dim and the window are siblings, so each carries its own animation and the dim does not
  // move with the window.
  view->_bgAnimation = kit::Animated(dim, false);
  view->_dialogAnimation = kit::Animated(window, true);
  // Positions count from the window's centre. In a window of 900 by 1000 the title lands at y =
  // 410 and the close button at (370, 420), so both follow the corners when the size changes.
  Text(window, "Title", kit::Translate(title), 54, theme.ink, {0, size.y / 2 - 90},
       {size.x - 200, 80});
  auto* close = kit::MakeButton(window, "CloseButton", "×", theme.muted,
                                {size.x / 2 - 80, size.y / 2 - 80}, {96, 96}, 60);
  engine::Ref<View> self(view);
  close->onClick
      .Connect([self] {
        if (self) self->Hide();
      })
      .Release();
  return view;
}

// A control in its normal and its disabled form, at one place.
std::pair<GameObject*, GameObject*> TwoForms(GameObject* parent, const std::string& name,
                                             const std::string& label, Vec2 pos, Vec2 size,
                                             Color color, float fontSize,
                                             std::function<void()> onClick) {
  const common::Theme& theme = common::Theme::Current();
  // Nothing here hides either form. The view has to show one and hide the other, as
  // WT_InputCommentView::Redraw does with its save button.
  auto* normal = kit::MakeButton(parent, name + "Default", label, color, pos, size, fontSize);
  normal->onClick.Connect(std::move(onClick)).Release();
  // The disabled form is a panel with a label and no button component, so onClick is not connected
  // to it.
  GameObject* off = kit::Node(parent, name + "Disable", pos, size);
  kit::Panel(off, theme.disabled);
  kit::Label(off, label, fontSize, Color{1, 1, 1, 0.7f});
  // Callers rely on this order: first the live button, second the disabled form.
  return {normal->gameObject(), off};
}

// The play, stop and set-timer controls share one place, and so do the two status icons. The view
// keeps a field for each, since it has to choose which one is visible.
WT_TimerView* BuildTimerView(GameObject* ui) {
  GameObject* root = kit::Node(ui, "TimerView", {0, 330}, {1000, 1000});
  auto* view = root->AddComponent<WT_TimerView>();
  view->_canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
  view->_timer = root->AddComponent<WTRxUnixTimeTimer>();
  view->_setATimerText = Text(root, "Caption", "", 48, kWhite, {0, 440}, {960, 80});
  GameObject* playIcon = kit::Node(root, "StatusPlay", {0, 372}, {56, 56});
  kit::Panel(playIcon, kPlay)->SetSprite(Glyph(64, true));
  GameObject* stopIcon = kit::Node(root, "StatusStop", {0, 372}, {56, 56});
  kit::Panel(stopIcon, kStop)->SetSprite(Glyph(64, false));
  view->_timerStatusPlayIcon = playIcon;
  view->_timerStatusStopIcon = stopIcon;

  // Track and ring have the same size, place and sprite, so the coloured part lies exactly over
  // the pale one at any fill.
  GameObject* track = kit::Node(root, "RingTrack", {0, 20}, WTViewTemplates::RingSize);
  kit::Panel(track, kGlass)->SetSprite(Ring(512, 44));
  GameObject* ring = kit::Node(root, "Ring", {0, 20}, WTViewTemplates::RingSize);
  engine::ui::Image* progress =
      kit::Panel(ring, WT_TimerView::ProgressColor(Constants::TimerStatus::None));
  progress->SetSprite(Ring(512, 44));
  progress->SetType(engine::ui::Image::Type::Filled);
  // Filling counter-clockwise from the top means that a falling amount opens the gap at the top
  // and widens it clockwise: at 0.75 the upper right quarter is empty.
  progress->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
  progress->SetFillOrigin(static_cast<int>(engine::ui::Image::Origin360::Top));
  progress->SetFillClockwise(false);
  view->_progress = progress;
  // Minutes and seconds have boxes of their own at equal distances from the colon, so changing
  // digits do not shift it.
  view->_minText = Text(root, "Minutes", "00", 170, kWhite, {-135, 30}, {280, 200});
  Text(root, "Colon", ":", 150, kWhite, {0, 40}, {60, 200});
  view->_secText = Text(root, "Seconds", "00", 170, kWhite, {135, 30}, {280, 200});

  engine::Ref<WT_TimerView> self(view);
  view->_playButton = RoundButton(root, "PlayButton", {0, -410}, 190, kPlay, true, [self] {
    if (self) self->OnClickPlay();
  });
  view->_stopButton = RoundButton(root, "StopButton", {0, -410}, 190, kStop, false, [self] {
    if (self) self->OnClickStop();
  });
  auto* set = kit::MakeButton(root, "SetTimerButton", kit::Translate("worktimer_set_timer_button"),
                              common::Theme::Current().accent, {0, -410}, {560, 150}, 52);
  set->onClick
      .Connect([self] {
        if (self) self->OnClickSetTimer();
      })
      .Release();
  // The field takes the whole button object, so hiding it removes the label and the click along
  // with the picture.
  view->_notSetImage = set->gameObject();
  return view;
}

WT_UserListView* BuildUserList(GameObject* ui) {
  GameObject* root = kit::Node(ui, "UserListView", {0, -560}, {1000, 700});
  auto* view = root->AddComponent<WT_UserListView>();
  view->_canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
  kit::Panel(root, Color{0, 0, 0, 0.22f});
  Text(root, "Header", kit::Translate("worktimer_members"), 40, kWhite, {0, 310}, {960, 60});
  // The anchors stretch the viewport over the root, and the negative sizes shrink it from 1000 by
  // 700 to 980 by 600. Moved down by 40 it spans y from -340 to 260, below the header, which
  // starts at 280.
  GameObject* viewport = kit::Rect("Viewport", root, {0, 0}, {1, 1}, {0, -40}, {-20, -100});
  // The clear picture shows nothing; it gives a drag that begins between the rows a surface to
  // land on.
  kit::Picture(viewport, Color::Clear());
  viewport->AddComponent<engine::ui::RectMask2D>();
  GameObject* content = kit::Rect("Content", viewport, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                  {WTViewTemplates::CellSize.x, 0});
  // With the pivot on the top edge, content that gets taller grows downwards and the first row
  // keeps its place. The height starts at 0 and has to be set from the number of rows.
  engine::ui::RectTransform::Of(content)->SetPivot({0.5f, 1});
  auto* scroll = root->AddComponent<engine::ui::ScrollRect>();
  scroll->content = engine::ui::RectTransform::Of(content);
  scroll->viewport = engine::ui::RectTransform::Of(viewport);
  scroll->horizontal = false;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
  view->_contentRoot = content;
  // The list calls the builder through this pointer, without going through the registry.
  view->_cellPrefab = &WTViewTemplates::BuildCell;
  // A row takes 150 + 10 = 160 units, which leaves a gap of 10 between cells. Deriving it from
  // CellSize keeps the spacing right when the cell's height changes.
  view->_cellHeight = WTViewTemplates::CellSize.y + 10;
  return view;
}

WT_RuleSettingView* BuildRuleSetting(GameObject* ui) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* window = nullptr;
  // The title goes in as an untranslated key, because MakeDialog translates it.
  auto* view = MakeDialog<WT_RuleSettingView>(ui, "RuleSettingView", {900, 1000},
                                              "worktimer_rule_title", window);
  engine::Ref<WT_RuleSettingView> self(view);
  struct Row {
    const char* key;
    float y;
    bool work;
  };
  // One pass builds both blocks, and `y` is the line their parts are offset from. For work, 220
  // puts the caption at 310 and the value and buttons at 210; for rest, -60 gives 30 and -70.
  for (const Row& row :
       {Row{"worktimer_work_time", 220, true}, Row{"worktimer_rest_time", -60, false}}) {
    Text(window, std::string(row.work ? "Work" : "Rest") + "Caption", kit::Translate(row.key), 40,
         theme.muted, {0, row.y + 90}, {700, 60});
    auto* value = Text(window, row.work ? "WorkTimeText" : "RestTimeText", "0", 110, theme.ink,
                       {-20, row.y - 10}, {240, 140});
    Text(window, "Unit", kit::Translate("worktimer_minutes"), 36, theme.muted, {110, row.y - 30},
         {120, 60});
    // The handlers need their own copy of the flag: `row` refers to a temporary list that is gone
    // when a button is clicked.
    bool work = row.work;
    // Makes a handler that carries its own step, -1 or 1, so the four buttons share one body and
    // differ only in the captured values.
    auto step = [self, work](int32_t by) {
      return [self, work, by] {
        if (!self) return;
        if (work)
          self->OnclickWorkTimeButton(by);
        else
          self->OnclickRestTimeButton(by);
      };
    };
    auto minus = TwoForms(window, row.work ? "WorkMinus" : "RestMinus", "−", {-300, row.y - 10},
                          {140, 140}, theme.accent, 80, step(-1));
    auto plus = TwoForms(window, row.work ? "WorkPlus" : "RestPlus", "+", {300, row.y - 10},
                         {140, 140}, theme.accent, 80, step(1));
    // The view has separate fields for work and rest, so each pass must fill the set that matches
    // its row; mixing them up would make one block's limits grey out the other's buttons.
    if (row.work) {
      view->_workTimeText = value;
      view->_workTimeMinusButtonDefaultRoot = minus.first;
      view->_workTimeMinusButtonDisableRoot = minus.second;
      view->_workTimePlusButtonDefaultRoot = plus.first;
      view->_workTimePlusButtonDisableRoot = plus.second;
    } else {
      view->_restTimeText = value;
      view->_restTimeMinusButtonDefaultRoot = minus.first;
      view->_restTimeMinusButtonDisableRoot = minus.second;
      view->_restTimePlusButtonDefaultRoot = plus.first;
      view->_restTimePlusButtonDisableRoot = plus.second;
    }
  }
  auto start = TwoForms(window, "StartButton", kit::Translate("worktimer_start"), {0, -350},
                        {560, 140}, kPlay, 56, [self] {
                          if (self) self->OnClickStart();
                        });
  view->_startButtonEnable = start.first;
  view->_startButtonDisable = start.second;
  return view;
}

WT_InputCommentView* BuildInputComment(GameObject* ui) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* window = nullptr;
  auto* view = MakeDialog<WT_InputCommentView>(ui, "InputCommentView", {900, 640},
                                               "worktimer_comment_title", window);
  engine::Ref<WT_InputCommentView> self(view);
  GameObject* field = kit::Node(window, "InputField", {0, 40}, {780, 120});
  kit::Picture(field, theme.field);
  auto* input = field->AddComponent<engine::ui::InputField>();
  GameObject* textObject = kit::Fill("Text", field);
  // The text fills the field less 48 units, 24 on each side, so 732 of 780 remain. The placeholder
  // below has the same inset, so typing starts where the hint stood.
  engine::ui::RectTransform::Of(textObject)->SetSizeDelta({-48, 0});
  engine::ui::Text* text = kit::Label(textObject, "", 48, theme.ink, 0);
  text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  input->textComponent = text;
  GameObject* hintObject = kit::Fill("Placeholder", field);
  engine::ui::RectTransform::Of(hintObject)->SetSizeDelta({-48, 0});
  engine::ui::Text* hint =
      kit::Label(hintObject, kit::Translate("worktimer_comment_placeholder"), 42, theme.muted, 0);
  hint->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  input->placeholder = hint;
  view->_inputField = input;
  // BindInput returns at once when _inputField is null, so it has to follow the assignment above;
  // otherwise typing would never reach the view.
  view->BindInput();
  GameObject* countBack = kit::Node(window, "CountBack", {330, -70}, {150, 60});
  RoundedImage(kit::Panel(countBack, theme.muted), 60, 28);
  // This text lasts only until the view's first Redraw, which writes the real count and limit.
  view->_textCount = kit::Label(countBack, "0/12", 34, kWhite, 2);
  auto save = TwoForms(window, "SaveButton", kit::Translate("worktimer_save"), {0, -210},
                       {480, 130}, theme.accent, 52, [self] {
                         if (self) self->OnClickSave();
                       });
  view->_saveButton = save.first;
  view->_saveButtonDisable = save.second;
  return view;
}

WT_ToastView* BuildToast(GameObject* ui) {
  GameObject* root = kit::Node(ui, "ToastView", {0, 888}, {900, 110});
  auto* view = root->AddComponent<WT_ToastView>();
  view->_canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
  // At alpha 0 the toast is active but invisible, and with raycasts off it lets touches through to
  // whatever lies beneath, even while it is showing.
  view->_canvasGroup->alpha = 0;
  view->_canvasGroup->blocksRaycasts = false;
  RoundedImage(kit::Panel(root, Color{0.08f, 0.08f, 0.1f, 0.85f}), 96, 44);
  view->_toastText = kit::Label(root, "", 42, kWhite, 10);
  // Shortens the name alone, unseen; the toast's own label shows the whole sentence.
  GameObject* nameHolder = kit::Node(root, "Name", {0, 0}, {420, 60});
  // The clear colour hides the label without deactivating its object, so the abbreviation
  // component on it can still work.
  auto* name = kit::Label(nameHolder, "", 42, Color::Clear(), 0);
  auto* abbreviation = nameHolder->AddComponent<AbbreviationText>();
  abbreviation->targetText = name;
  abbreviation->limitType = AbbreviationText::LimitType::WordCount;
  abbreviation->characterLimit = 10;
  view->_abbreviationText = abbreviation;
  return view;
}

WT_TitleLoadingView* BuildTitle(GameObject* ui) {
  GameObject* root = kit::Node(ui, "TitleLoadingView", {0, 200}, {1000, 500});
  auto* view = root->AddComponent<WT_TitleLoadingView>();
  // Both lines of text hang under one inner object, so a single animation drives them together
  // while the view's root stays still.
  GameObject* title = kit::Node(root, "Title", {0, 0}, {1000, 500});
  Text(title, "Name", kit::Translate("worktimer_title"), 120, kWhite, {0, 60}, {1000, 180});
  Text(title, "Sub", kit::Translate("worktimer_subtitle"), 44, Color{1, 1, 1, 0.85f}, {0, -90},
       {1000, 80});
  view->_uiTitle = kit::Animated(title, true);
  return view;
}
}  // namespace

GameObject* WTViewTemplates::BuildCell(GameObject* parent) {
  const common::Theme& theme = common::Theme::Current();
  GameObject* go = GameObject::Create(CellTemplate, parent);
  // Anchors and pivot sit at the top centre, matching the list's content, so a row can be placed
  // by its distance from the top alone.
  kit::Place(go, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, CellSize);
  RoundedImage(kit::Panel(go, kCard), 64, 24);
  auto* cell = go->AddComponent<WT_UserListCell>();

  // Silhouette and picture fill the same holder, and PlayerIcon receives both through SetParts so
  // that it can switch between them.
  GameObject* holder = kit::Node(go, "Icon", {-400, 0}, {112, 112});
  GameObject* placeholder = kit::Fill("Placeholder", holder);
  kit::Panel(placeholder, kWhite)->SetSprite(common::IconShapes::Silhouette(128));
  GameObject* picture = kit::Fill("Picture", holder);
  engine::ui::Image* image = kit::Panel(picture, kWhite);
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  // The whole picture stays inside the 112 by 112 holder at its own proportions: one twice as wide
  // as high becomes 112 by 56.
  fitter->aspectMode = engine::ui::AspectRatioFitter::AspectMode::FitInParent;
  auto* icon = holder->AddComponent<PlayerIcon>();
  icon->SetParts(fitter, image, placeholder);
  cell->_playerIcon = icon;

  GameObject* nameObject = kit::Node(go, "Name", {-90, 30}, {480, 60});
  auto* name = kit::Label(nameObject, "", 40, theme.ink, 0);
  name->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  auto* nameShort = nameObject->AddComponent<AbbreviationText>();
  nameShort->targetText = name;
  cell->_abbreviationText = nameShort;

  GameObject* stay = kit::Node(go, "StayingTime", {370, 30}, {180, 60});
  cell->_stayingTime = kit::Label(stay, "00:00", 40, theme.primary, 0);

  // The local user's comment: a field he taps to edit.
  GameObject* own = kit::Node(go, "OwnComment", {40, -34}, {740, 64});
  RoundedImage(kit::Picture(own, theme.field), 48, 18);
  GameObject* ownTextObject = kit::Fill("Text", own);
  auto* ownText = kit::Label(ownTextObject, "", 34, theme.ink, 12);
  ownText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  auto* ownShort = ownTextObject->AddComponent<AbbreviationText>();
  ownShort->targetText = ownText;
  ownShort->limitType = AbbreviationText::LimitType::WordCount;
  // Taken from the input view's limit, so the row and the dialog stay in step when MaxCount
  // changes.
  ownShort->characterLimit = static_cast<int>(WT_InputCommentView::MaxCount);
  cell->_currentPlayerCommentText = ownShort;
  // The hint covers the same field as the comment, so the cell has to show it only while there is
  // no comment.
  GameObject* notSet = kit::Fill("NotSet", own);
  auto* notSetText =
      kit::Label(notSet, kit::Translate("worktimer_comment_not_set"), 34, theme.muted, 12);
  notSetText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  cell->_commentNotSet = notSet;
  // The button is on the field's root, so a tap anywhere on the field opens the editing path, with
  // or without a comment.
  auto* ownButton = own->AddComponent<engine::ui::Button>();
  engine::Ref<WT_UserListCell> self(cell);
  ownButton->onClick
      .Connect([self] {
        if (self) self->OnClickCommentField();
      })
      .Release();
  cell->_currentPlayerCommentRoot = own;

  // Lies exactly where the local user's field does, so a row must show only one of the two. It has
  // no button, as another member's comment cannot be edited here.
  GameObject* other = kit::Node(go, "OtherComment", {40, -34}, {740, 64});
  auto* otherText = kit::Label(other, "", 34, theme.muted, 12);
  otherText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  cell->_otherPlayerCommentText = otherText;
  cell->_otherPlayerCommentRoot = other;
  return go;
}

GameObject* WTViewTemplates::BuildUI(GameObject* parent) {
  GameObject* root = GameObject::Create("WT_UI", parent);
  kit::Stretch(root);
  auto* ui = root->AddComponent<WT_UI>();
  ui->_canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
  ui->TitleLoadingView = BuildTitle(root);
  ui->TimerView = BuildTimerView(root);
  ui->UserListView = BuildUserList(root);
  ui->ToastView = BuildToast(root);
  ui->RuleSettingView = BuildRuleSetting(root);
  ui->InputCommentView = BuildInputComment(root);
  // The shield is clear, so switching it on changes nothing visible; it only comes between touches
  // and the views. It starts inactive, or the screen would be blocked from the beginning.
  GameObject* shield = kit::Fill("Shield", root);
  kit::Picture(shield, Color::Clear());
  shield->SetActive(false);
  ui->_shield = shield;
  return root;
}

void WTViewTemplates::Register() {
  // This name must equal WTStateTitleLoading::UITemplate, which spells it out separately.
  // Registering only stores the function; the objects are made when the template is requested.
  TemplateRegistry::Register("WT_UI", &BuildUI);
  TemplateRegistry::Register(CellTemplate, &BuildCell);
  // The managers have nothing to draw. Their templates are bare objects with one component, so
  // they can be created by name in the same way as the views.
  TemplateRegistry::Register(common::WTMasterDataManager::Template, [](GameObject* parent) {
    auto* go = GameObject::Create("WTMasterDataManager", parent);
    go->AddComponent<common::WTMasterDataManager>();
    return go;
  });
  TemplateRegistry::Register(WTGameDataManager::Resource, [](GameObject* parent) {
    auto* go = GameObject::Create("WTGameDataManager", parent);
    go->AddComponent<WTGameDataManager>();
    return go;
  });
}

}  // namespace work_timer
