/*
 * Builds the object trees of the score icon, the icon row and the rank badge in code, and
 * registers their builders by name. Each builder creates the objects first, then adds the view
 * component and hands it its parts, because the components find their children only through those
 * setters. The row does not build icons itself: it holds a template with the score icon's name,
 * from which its view makes them later, so that name has to be registered by then.
 */
#include "ui/icons/PlayerIconTemplates.h"

#include <memory>
#include <string>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "frame/data/SystemLanguage.h"
#include "frame/scenes/Template.h"
#include "frame/util/Util.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/PlayerIconScrollView.h"
#include "ui/icons/PlayerIconWithScore.h"
#include "ui/icons/UIIconRank.h"
#include "ui/widgets/WidgetBuild.h"

namespace common {

namespace {

using build::AddImage;
using build::AddText;
using build::Node;
using build::Stretch;
using engine::Color;

// The frame is larger than the picture by (184 - 160) / 2 = 12 on each side, which leaves a rim of
// that width. Both share one centre height, so a change of kPictureY moves frame, picture and
// covers together.
constexpr float kFrameSize = 184;
constexpr float kPictureSize = 160;
constexpr float kPictureY = 35;
const Color kWhite{1, 1, 1, 1};
const Color kYellow{1.0f, 0.83f, 0.10f, 1};
const Color kTranslucentWhite{1, 1, 1, 0.45f};

engine::text::TextStyle Outlined() {
  engine::text::TextStyle style;
  style.outlineWidth = 3;
  style.outlineColor = Color{0.08f, 0.08f, 0.12f, 1};
  return style;
}

}  // namespace

void PlayerIconTemplates::Register() {
  // The lambda picks the one-argument overload; the other two builders have no overloads here and
  // go in by name.
  TemplateRegistry::Register(std::string(PlayerIconWithScoreTemplate),
                             [](engine::GameObject* p) { return BuildPlayerIconWithScore(p); });
  TemplateRegistry::Register(std::string(PlayerIconScrollViewTemplate), BuildPlayerIconScrollView);
  TemplateRegistry::Register(std::string(UIIconRankTemplate), BuildUIIconRank);
}

engine::GameObject* PlayerIconTemplates::BuildPlayerIconWithScore(engine::GameObject* parent) {
  return BuildPlayerIconWithScore(
      parent, [](engine::GameObject* go) { return go->AddComponent<PlayerIconWithScore>(); });
}

// The callback runs last, when the child objects exist, and decides which component class the icon
// gets. Its result is used without a test, so it must return a component, and it should add that
// to the object it is given.
engine::GameObject* PlayerIconTemplates::BuildPlayerIconWithScore(
    engine::GameObject* parent,
    const std::function<PlayerIconWithScore*(engine::GameObject*)>& addIcon) {
  engine::GameObject* root =
      Node(std::string(PlayerIconWithScoreTemplate), parent, {0, 0}, IconSize);
  PlayerIconWithScore::Parts parts;

  const int radius = 24;
  // The order must follow the values of FrameColor, because SetFrameColor shows a frame by its
  // index in parts.frames. A new colour needs an entry in both arrays, in the same place, and a
  // higher loop bound.
  const Color frameColors[] = {kWhite, kYellow, kTranslucentWhite};
  const char* frameNames[] = {"Frame_White", "Frame_Yellow", "Frame_TranslucentWhite"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* frame = Node(frameNames[i], root, {0, kPictureY}, {kFrameSize, kFrameSize});
    AddImage(frame, frameColors[i], IconShapes::RoundedSquare(64, radius, kWhite));
    parts.frames.push_back(frame);
  }

  engine::GameObject* holder = Node("IconRoot", root, {0, kPictureY}, {kPictureSize, kPictureSize});
  // Placeholder and picture are siblings that fill the same square, so either can be switched
  // without touching the other.
  engine::GameObject* placeholder = Stretch("Placeholder", holder);
  AddImage(placeholder, kWhite, IconShapes::Silhouette(128));
  engine::GameObject* picture = Stretch("Icon", holder);
  engine::ui::Image* image = AddImage(picture, kWhite);
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  // Keeps the whole picture inside the square at its own proportions: a picture twice as wide as
  // high becomes 160 by 80.
  fitter->aspectMode = engine::ui::AspectRatioFitter::AspectMode::FitInParent;

  engine::GameObject* inactive = Node("Inactive", root, {0, kPictureY}, {kFrameSize, kFrameSize});
  AddImage(inactive, Color{0.05f, 0.05f, 0.08f, 0.6f},
           IconShapes::RoundedSquare(64, radius, kWhite));
  inactive->SetActive(false);
  parts.inactiveObject = inactive;

  engine::GameObject* disconnect =
      Node("Disconnect", root, {0, kPictureY}, {kFrameSize, kFrameSize});
  AddImage(disconnect, Color{0.10f, 0.05f, 0.08f, 0.72f},
           IconShapes::RoundedSquare(64, radius, kWhite));
  engine::GameObject* disconnectText = Stretch("DisconnectText", disconnect, 8);
  // The language is read once, while the icon is built; an icon that already exists keeps its text
  // and font if the language changes later.
  bool japanese = Util::LanguageToTranslationKey() == "ja";
  AddText(disconnectText, japanese ? "切断中" : "OFFLINE", japanese ? 34 : 40,
          Color{1.0f, 0.45f, 0.45f, 1},
          japanese ? "NotoSansJP-Regular SDF" : "OdibeeSans-Regular SDF");
  // Hidden until SetDisconnect turns it on. The text is a child of this object, so it cannot show
  // while the mark is off, even if its own flag is on.
  disconnect->SetActive(false);
  parts.disconnectObject = disconnect;
  parts.disconnectTextObj = disconnectText;

  // The areas are stacked without gaps: the frame ends at 35 - 92 = -57, where the name area
  // begins (-76 + 19), and that ends at -95, just past the score area's top at -94. The score
  // area's bottom, -134, stays within the icon's half height of 135.
  engine::GameObject* nameRoot = Node("NameRoot", root, {0, -76}, {IconSize.x, 38});
  engine::GameObject* name = Stretch("NameText", nameRoot);
  parts.nameText = AddText(name, "", 26, kWhite);
  parts.nameText->SetOverflowMode(engine::text::Overflow::Ellipsis);
  parts.nameText->SetStyle(Outlined());
  parts.nameRoot = nameRoot;

  engine::GameObject* scoreRoot = Node("ScoreRoot", root, {0, -114}, {150, 40});
  AddImage(scoreRoot, Color{0.08f, 0.10f, 0.18f, 0.78f}, IconShapes::RoundedSquare(40, 20, kWhite));
  engine::GameObject* score = Stretch("ScoreText", scoreRoot, 2);
  parts.scoreText = AddText(score, "0", 32, Color{1.0f, 0.93f, 0.55f, 1}, "OdibeeSans-Regular SDF");
  parts.scoreRoot = scoreRoot;

  PlayerIconWithScore* icon = addIcon(root);
  icon->SetParts(fitter, image, placeholder);
  icon->SetScoreParts(parts);
  // Must come after SetScoreParts, which fills the frame list this call goes through. On an empty
  // list it would change nothing, and the three frames would all stay visible.
  icon->SetFrameColor(PlayerIconWithScore::FrameColor::White);
  return root;
}

engine::GameObject* PlayerIconTemplates::BuildPlayerIconScrollView(engine::GameObject* parent) {
  engine::GameObject* root =
      engine::GameObject::Create(std::string(PlayerIconScrollViewTemplate), parent);
  auto* rt = engine::ui::RectTransform::Ensure(root);
  rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({0, RowHeight});
  rt->SetAnchoredPosition({0, 0});

  engine::GameObject* viewport = Stretch("Viewport", root);
  viewport->AddComponent<engine::ui::RectMask2D>();

  engine::GameObject* content = engine::GameObject::Create("Content", viewport);
  auto* contentRect = engine::ui::RectTransform::Ensure(content);
  // Tied to the viewport's left edge and full height, with the pivot on the left, so the content
  // grows to the right as icons are added.
  contentRect->SetAnchors({0, 0}, {0, 1});
  contentRect->SetPivot({0, 0.5f});
  contentRect->SetSizeDelta({0, 0});
  contentRect->SetAnchoredPosition({0, 0});
  auto* row = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = RowSpacing;
  row->padding.left = row->padding.right = static_cast<int>(RowPadding);
  row->childAlignment = engine::ui::TextAnchor::MiddleLeft;
  // The icons keep the size they were built with and the row only places them. Three icons at
  // scale 1 make the content 24 + 3 * 200 + 2 * 16 + 24 = 680 wide, which the fitter below applies
  // and the scroll range follows.
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  auto* fit = content->AddComponent<engine::ui::ContentSizeFitter>();
  fit->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;

  auto* scroll = root->AddComponent<engine::ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->viewport = engine::ui::RectTransform::Of(viewport);
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;

  auto* view = root->AddComponent<PlayerIconScrollView>();
  view->SetContentRoot(content);
  view->SetIconPrefab(std::make_shared<Template>(std::string(PlayerIconWithScoreTemplate),
                                                 std::string(PlayerIconWithScoreTemplate)));
  // The icons' builder must be known wherever the row is.
  if (!TemplateRegistry::Has(PlayerIconWithScoreTemplate))
    TemplateRegistry::Register(std::string(PlayerIconWithScoreTemplate),
                               [](engine::GameObject* p) { return BuildPlayerIconWithScore(p); });
  return root;
}

engine::GameObject* PlayerIconTemplates::BuildUIIconRank(engine::GameObject* parent) {
  engine::GameObject* root = Node(std::string(UIIconRankTemplate), parent, {0, 0}, {72, 72});
  auto base = [root](const char* name, Color color) {
    return AddImage(Stretch(name, root), color, IconShapes::Disc(72, kWhite));
  };
  engine::ui::Image* first = base("Base1st", Color{1.0f, 0.78f, 0.12f, 1});
  engine::ui::Image* second = base("Base2nd", Color{0.74f, 0.78f, 0.84f, 1});
  engine::ui::Image* other = base("BaseOther", Color{0.30f, 0.42f, 0.62f, 1});
  engine::ui::Text* text =
      AddText(Stretch("RankText", root), "", 44, kWhite, "OdibeeSans-Regular SDF");
  text->SetStyle(Outlined());
  auto* rank = root->AddComponent<ui::UIIconRank>();
  rank->SetParts(text, first, second, other);
  // Needs the parts set just before. It leaves one base enabled; without it the three discs would
  // lie on top of each other until the first SetRank from outside.
  rank->SetRank(1);
  return root;
}

}  // namespace common
