// Headless pictures of the icon rows and the widgets, checked by colour where it matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "server/UserDataManager.h"
#include "tests/ui/widgets/WidgetTestWorld.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/icons/PlayerIconScrollView.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/icons/UIIconRank.h"
#include "ui/widgets/UIIndicator.h"
#include "ui/widgets/UINumberOfSelectController.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetBuild.h"
#include "ui/widgets/WidgetTemplates.h"

namespace {

using common::PlayerIconScrollView;
using common::PlayerIconTemplates;
using common::PlayerIconWithScore;
using engine::Color;
using engine::GameObject;

bool Near(Color a, Color b, float tol = 0.06f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
// A pixel at canvas coordinates (origin at the centre, y up) of a 1080 x 1920 picture.
Color At(const engine::render::Texture& t, float x, float y) {
  return t.GetPixel(static_cast<int>(540 + x), static_cast<int>(960 - y));
}

struct ScreenshotTest : WidgetTestWorld {
  ScreenshotTest() {
    auto* back = GameObject::Create("Back", canvas);
    auto* rt = engine::ui::RectTransform::Ensure(back);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    common::build::AddImage(back, Color{0.16f, 0.19f, 0.32f, 1});
    users = GameObject::Create("UserDataManager")->AddComponent<common::UserDataManager>();
  }
  void AddUser(int32_t id, const std::string& name) {
    common::UserDataManager::SessionUser u;
    u.user.id = id;
    u.user.name = name;
    users->AddUsersData(u);
  }
  // A picture that stands for a downloaded user image: a diagonal blend.
  static engine::render::TexturePtr Picture(Color a, Color b) {
    auto tex = std::make_shared<engine::render::Texture>(96, 96);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) tex->SetPixel(x, y, engine::Lerp(a, b, (x + y) / 190.0f));
    return tex;
  }
  common::UserDataManager* users = nullptr;
};

TEST_F(ScreenshotTest, AScoreRowWithRanksTiesAndEveryIconLook) {
  struct Player {
    int32_t id;
    const char* name;
    int score;
  };
  // Two players share second place: competition ranking gives 1, 2, 2, 4, 5.
  std::vector<Player> players = {{1, "さくら", 120},
                                 {2, "Ken", 90},
                                 {3, "たろう🍙", 90},
                                 {4, "<b>Mallory</b>", 40},
                                 {5, "とても長い名前のプレイヤー", 10}};
  for (const Player& p : players) AddUser(p.id, p.name);

  auto* rowObject = PlayerIconTemplates::BuildPlayerIconScrollView(canvas);
  engine::ui::RectTransform::Of(rowObject)->SetAnchoredPosition({0, 300});
  auto* row = rowObject->GetComponent<PlayerIconScrollView>();
  std::vector<int> ranks;
  for (size_t i = 0; i < players.size(); ++i) {
    int rank = 1;
    for (const Player& other : players) rank += other.score > players[i].score ? 1 : 0;
    ranks.push_back(rank);
    auto frame = rank == 1 ? PlayerIconWithScore::FrameColor::Yellow
                           : PlayerIconWithScore::FrameColor::White;
    PlayerIconWithScore* icon = row->AddIcon(players[i].id, frame, true, true, players[i].score);
    auto* badge = PlayerIconTemplates::BuildUIIconRank(icon->gameObject());
    engine::ui::RectTransform::Of(badge)->SetAnchoredPosition({-80, 115});
    badge->GetComponent<common::ui::UIIconRank>()->SetRank(rank);
  }
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 2, 4, 5}));
  row->GetIcon(1)->SetTexture(Picture({1, 0.55f, 0.6f, 1}, {1, 0.85f, 0.4f, 1}));
  row->GetIcon(2)->SetTexture(Picture({0.3f, 0.7f, 1, 1}, {0.5f, 1, 0.7f, 1}));
  row->GetIcon(3)->SetDisconnect(true, false);
  row->GetIcon(4)->Deactivate();
  row->GetIcon(5)->SetFrameColor(PlayerIconWithScore::FrameColor::TranslucentWhite);

  // A second row: the frame colours on placeholders, without names.
  auto* frames = PlayerIconTemplates::BuildPlayerIconScrollView(canvas);
  engine::ui::RectTransform::Of(frames)->SetAnchoredPosition({0, -150});
  auto* frameRow = frames->GetComponent<PlayerIconScrollView>();
  for (int c = 0; c < 3; ++c)
    frameRow->AddIcon(10 + c, static_cast<PlayerIconWithScore::FrameColor>(c), false, true, c);

  Step();
  auto pic = Screenshot("ui_widgets_score_row.png");
  engine::ui::Canvas::ForceUpdateCanvases();
  // The leader's frame is yellow just outside its picture.
  engine::Vec3 p = row->GetIcon(1)->transform().LocalPosition();
  float leftEdge = -540 + p.x - 88;  // content starts at the row's left edge
  EXPECT_TRUE(Near(At(*pic, leftEdge, 300 + 35), Color{1, 0.83f, 0.1f, 1}))
      << At(*pic, leftEdge, 335).r << "," << At(*pic, leftEdge, 335).g;
  // The name of the fourth player is shown as typed, not as bold markup.
  EXPECT_EQ(row->GetIcon(4)->NameText()->text().find("<b>"), std::string::npos);
  EXPECT_EQ(row->GetIcon(3)->NameText()->text(), "たろう□");
}

TEST_F(ScreenshotTest, TheWidgets) {
  auto place = [](GameObject* o, float y) {
    engine::ui::RectTransform::Of(o)->SetAnchoredPosition({0, y});
    return o;
  };
  GameObject* loading = place(common::WidgetTemplates::BuildUILoadingBar(canvas), 600);
  auto* bar = loading->GetComponent<UILoadingBar>();
  bar->LoadingBar()->SetValue(0.6f);
  bar->PlayEnableAnimation();

  GameObject* timerObject = place(common::WidgetTemplates::BuildUITimerSlider(canvas), 400);
  auto* timer = timerObject->GetComponent<common::ui::UITimerSlider>();
  timer->Slider()->SetMaxValue(30);
  timer->SetValue(8);
  timer->ShowAlert();

  GameObject* calm = place(common::WidgetTemplates::BuildUITimerSlider(canvas), 320);
  calm->GetComponent<common::ui::UITimerSlider>()->SetValue(0.8f);

  GameObject* spinner = place(common::WidgetTemplates::BuildUIIndicator(canvas), 100);
  auto* indicator = spinner->GetComponent<common::UIIndicator>();
  indicator->Play();

  GameObject* pickerObject = place(common::WidgetTemplates::BuildNumberOfSelect(canvas), -150);
  auto* picker = pickerObject->GetComponent<UINumberOfSelectController>();
  picker->Init({3, 5, 7}, 7);

  StepSeconds(0.5);
  auto pic = Screenshot("ui_widgets_widgets.png");
  // The loading bar's fill reaches 60 % of its 840 units, the rest is the dark track.
  EXPECT_TRUE(Near(At(*pic, -420 + 0.5f * 840, 600), Color{0.35f, 0.80f, 1.0f, 1}));
  EXPECT_FALSE(Near(At(*pic, -420 + 0.75f * 840, 600), Color{0.35f, 0.80f, 1.0f, 1}));
  // The alert background shows past the timer's fill.
  EXPECT_TRUE(Near(At(*pic, 300, 400), Color{0.55f, 0.08f, 0.12f, 1}, 0.2f));
  // At the last entry the plus button is grey and the minus button orange.
  EXPECT_TRUE(Near(At(*pic, 180, -150 - 40), Color{0.55f, 0.57f, 0.62f, 1}, 0.1f));
  EXPECT_TRUE(Near(At(*pic, -180, -150 - 40), Color{0.98f, 0.55f, 0.20f, 1}, 0.1f));
}

}  // namespace
