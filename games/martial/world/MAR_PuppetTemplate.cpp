/*
 * Builds the puppet's object tree from generated sprites, ready to be created by name. Build puts
 * the networking, physics and puppet components on the root, then hangs the icon and limbs below
 * it and wires their references into MAR_Puppet. Disc and Square make their sprite on first use
 * and hand out the same one afterwards. Colours come from each renderer, which is why both
 * pictures are plain white. Role, limb angles and icon picture are left unset here.
 */
#include "games/martial/world/MAR_PuppetTemplate.h"

#include <cmath>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frame/scenes/Template.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetHandFoot.h"
#include "games/martial/world/MAR_PuppetLimb.h"
#include "games/martial/world/MAR_Rigidbody2DSync.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/Body2DSync.h"
#include "platform/realtime/NetworkView.h"

namespace martial {
namespace {
using engine::render::SpritePtr;
using engine::render::SpriteRenderer;

constexpr int kDiscPixels = 64;

SpriteRenderer* AddSprite(engine::GameObject* go, SpritePtr sprite, engine::Color color,
                          int order) {
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->color = color;
  r->sortingOrder = order;
  return r;
}

// The radius is in local units and scales with the object; the tag is what MAR_PuppetHandFoot
// checks to recognise a puppet.
void AddCircle(engine::GameObject* go, float radius) {
  auto* c = go->AddComponent<engine::physics2d::CircleCollider2D>();
  c->radius = radius;
  go->Tag = "Actor";
}
}  // namespace

SpritePtr MAR_PuppetTemplate::Disc() {
  static SpritePtr disc = [] {
    auto tex = std::make_shared<engine::render::Texture>(kDiscPixels, kDiscPixels);
    float r = kDiscPixels / 2.0f;
    for (int y = 0; y < kDiscPixels; ++y)
      for (int x = 0; x < kDiscPixels; ++x) {
        // Distance from the pixel's centre to the disc's centre. With r = 32, a pixel at 31.5 gets
        // alpha 0.5 and a corner gets 0.
        float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        float a = std::clamp(r - d, 0.0f, 1.0f);  // a soft edge of one pixel
        tex->SetPixel(x, y, engine::Color{1, 1, 1, a});
      }
    tex->Apply();
    auto sprite = engine::render::Sprite::FromTexture(tex, "MARDisc");
    sprite->pixelsPerUnit = kDiscPixels;  // one unit across
    return sprite;
  }();
  return disc;
}

SpritePtr MAR_PuppetTemplate::Square() {
  static SpritePtr square = [] {
    auto tex = std::make_shared<engine::render::Texture>(8, 8, engine::Color::White());
    tex->Apply();
    auto sprite = engine::render::Sprite::FromTexture(tex, "MARSquare");
    sprite->pixelsPerUnit = 8;
    return sprite;
  }();
  return square;
}

void MAR_PuppetTemplate::Register() { TemplateRegistry::Register(Name, &Build); }

engine::GameObject* MAR_PuppetTemplate::Build(engine::GameObject* parent) {
  auto* go = engine::GameObject::Create(Name, parent);
  go->AddComponent<platform::NetworkView>();
  auto* body = go->AddComponent<engine::physics2d::Rigidbody2D>();
  body->SetMass(1);
  body->SetDrag(0.5f);
  body->SetAngularDrag(1);
  AddCircle(go, BodyRadius);
  go->transform().SetLocalScale({1, 1, 1});
  AddSprite(go, Disc(), engine::Color::White(), 2);
  go->AddComponent<MAR_StageObject>()->objectId = MAR_StageObject::Puppet;
  // Added before MAR_Rigidbody2DSync, whose Awake looks for this component and adds one itself
  // when it finds none.
  go->AddComponent<platform::Body2DSync>();
  go->AddComponent<MAR_Rigidbody2DSync>();
  auto* puppet = go->AddComponent<MAR_Puppet>();
  // The icon sits in a dark round window in the middle of the body.
  auto* mask = engine::GameObject::Create("IconMask", go);
  // The disc is one unit across, so the window is 0.75 units wide inside a body of 1.
  mask->transform().SetLocalScale({BodyRadius * 1.5f, BodyRadius * 1.5f, 1});
  AddSprite(mask, Disc(), engine::Color{0.12f, 0.12f, 0.16f, 1}, 3);
  auto* iconMask = mask->AddComponent<engine::render::SpriteMask>();
  iconMask->sprite = Disc();
  auto* icon = engine::GameObject::Create("Icon", go);
  puppet->icon = AddSprite(icon, nullptr, engine::Color::White(), 4);
  // A square picture shows as a disc.
  puppet->icon->maskInteraction = SpriteRenderer::MaskInteraction::VisibleInsideMask;
  puppet->icon->mask = iconMask;
  puppet->iconMask = iconMask;
  // Hidden while it has no picture.
  icon->SetActive(false);
  for (int i = 0; i < 4; ++i) {
    auto* limbObject = engine::GameObject::Create("Limb" + std::to_string(i), go);
    limbObject->transform().SetLocalPosition({0, i < 2 ? 0.15f : -0.25f, 0});
    auto* limb = limbObject->AddComponent<MAR_PuppetLimb>();
    // Even ids point left and odd ids right, the same rule as cx in MAR_PuppetLimb::Init; the two
    // must agree or the hitter leaves the mask's side.
    int side = i % 2 == 0 ? -1 : 1;
    // The limb is drawn at its longest and shown through a mask from the body outwards whose
    // x scale is the limb's length.
    auto* maskPivot = engine::GameObject::Create("Mask", limbObject);
    auto* window = engine::GameObject::Create("Window", maskPivot);
    // The square is one unit wide, so this offset makes it span 0 to 1 from the pivot; scaling the
    // pivot then moves its outer edge alone.
    window->transform().SetLocalPosition({0.5f * static_cast<float>(side), 0, 0});
    auto* limbMask = window->AddComponent<engine::render::SpriteMask>();
    limbMask->sprite = Square();
    auto* bar = engine::GameObject::Create("Bar", limbObject);
    const float longest = i < 2 ? MAR_PuppetLimb::HandStretchMax : MAR_PuppetLimb::FootStretchMax;
    // Centred at half its length to begin at the pivot: a hand of 1.7 sits at 0.85 and spans 0 to
    // 1.7.
    bar->transform().SetLocalPosition({0.5f * longest * static_cast<float>(side), 0, 0});
    bar->transform().SetLocalScale({longest, 0.18f, 1});
    auto* art = AddSprite(bar, Square(), engine::Color{0.95f, 0.85f, 0.7f, 1}, 1);
    art->maskInteraction = SpriteRenderer::MaskInteraction::VisibleInsideMask;
    art->mask = limbMask;
    // The pivot, not the window, is what gets scaled; the window would grow both ways around its
    // centre.
    limb->mask = maskPivot;
    auto* hitter = engine::GameObject::Create(i < 2 ? "Hand" : "Foot", limbObject);
    hitter->transform().SetLocalScale({HitterRadius * 2, HitterRadius * 2, 1});
    AddSprite(hitter, Disc(), engine::Color::White(), 2);
    // Radius 0.5 at a scale of 0.5 gives HitterRadius, 0.25, matching the drawn disc.
    AddCircle(hitter, 0.5f);
    limb->handFoot = hitter->AddComponent<MAR_PuppetHandFoot>();
    puppet->limbList[static_cast<size_t>(i)] = limb;
  }
  return go;
}

}  // namespace martial
