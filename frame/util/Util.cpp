/*
 * Gathers helpers for object trees, text, angles, characters, language and time. Most work on
 * their arguments alone; the translator, the language getter and the random generator live in
 * UtilState, reached through State(). SetTranslator and SetCurrentLanguage fill it and the ranking
 * text and language key read it, so they must run in the same world as their readers, and before
 * them; until then the readers use their fallbacks.
 */
#include "frame/util/Util.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frame/time/DeviceClock.h"

namespace common {

namespace {
struct UtilState {
  std::function<std::string(const std::string&, bool)> translator;
  std::function<SystemLanguage()> currentLanguage;
  // Seeded from the system's random source, so draws are repeatable only after SetRandomSeed.
  std::mt19937 random{std::random_device{}()};
};
// State belongs to the current world. The static one serves calls made while no world is current,
// and what is installed there is not seen from inside a world.
UtilState& State() {
  if (auto* w = engine::World::CurrentOrNull()) return w->Service<UtilState>();
  static UtilState outsideAnyWorld;
  return outsideAnyWorld;
}

// Visits an object before its children. An inactive object ends its whole branch, while a match
// does not when firstOnly is false, so same-named objects nested in each other are all found.
void Collect(engine::GameObject* o, std::string_view name, std::vector<engine::GameObject*>& out,
             bool firstOnly) {
  if (!o || !o->ActiveInHierarchy()) return;
  if (o->Name() == name) {
    out.push_back(o);
    if (firstOnly) return;
  }
  for (size_t i = 0; i < o->ChildCount(); ++i) {
    Collect(o->Child(i), name, out, firstOnly);
    // A non-empty list is the sign of a match below, so with firstOnly the caller must pass in an
    // empty one.
    if (firstOnly && !out.empty()) return;
  }
}

void SetLayer(engine::GameObject* o, int layer) {
  if (!o->ActiveInHierarchy()) return;
  o->Layer = layer;
  for (size_t i = 0; i < o->ChildCount(); ++i) SetLayer(o->Child(i), layer);
}

// Shortest signed difference of two angles in degrees, in (-180, 180].
double DeltaAngle(double current, double target) {
  // fmod keeps the sign of its dividend, hence the two corrections: from 359 to 1 gives -358, then
  // 2; from 10 to 350 gives 340, then -20.
  double d = std::fmod(target - current, 360.0);
  if (d < 0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

// Brings an angle into one positive turn: -90 becomes 270.
double Normalized(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// Uses the stream's default format of up to six significant digits: 12.5 prints as "12.5" and 100
// as "100".
std::string Shortest(float v) {
  std::ostringstream ss;
  ss << v;
  return ss.str();
}
}  // namespace

void Util::DestroyChildObject(engine::GameObject* parent) {
  if (!parent) return;
  for (engine::GameObject* child : parent->Children()) engine::Destroy(child);
}

engine::GameObject* Util::FindChildObject(engine::GameObject* parent, std::string_view name) {
  std::vector<engine::GameObject*> out;
  Collect(parent, name, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<engine::GameObject*> Util::FindChildObjects(engine::GameObject* parent,
                                                        std::string_view name) {
  std::vector<engine::GameObject*> out;
  Collect(parent, name, out, false);
  return out;
}

// The object itself gets the layer even when inactive; its children then count as inactive too and
// keep theirs.
void Util::SetLayerChildren(engine::GameObject* object, int layer) {
  if (!object) return;
  object->Layer = layer;
  for (size_t i = 0; i < object->ChildCount(); ++i) SetLayer(object->Child(i), layer);
}

void Util::MoveGameObjectToScene(engine::GameObject* object, engine::Scene* scene) {
  if (!object || !scene || !scene->IsLoaded()) return;
  // Detached first, so the object does not stay under a parent in the scene it leaves.
  object->SetParent(nullptr);
  object->world().MoveGameObjectToScene(object, scene);
}

void Util::MoveGameObjectToManagerScene(engine::GameObject* object) {
  if (!object) return;
  MoveGameObjectToScene(object, object->world().GetSceneByName(Constants::ManagerSceneName));
}

void Util::SafeDestroy(engine::Object* object) {
  if (object) engine::Destroy(object);
}

// The factor is 180 / pi. Results run from -180 to 180, counterclockwise from the x axis: from (0,
// 0) to (0, 5) gives 90.
float Util::GetAngle(engine::Vec2 start, engine::Vec2 target) {
  engine::Vec2 d = target - start;
  return std::atan2(d.y, d.x) * 57.29578f;
}

std::string Util::GetRankingKey(int rank) {
  return rank > 3 ? std::string("common_rank456") : "common_rank" + std::to_string(rank);
}

std::string Util::GetRankingText(int rank, bool isEnglish) {
  std::string key = GetRankingKey(rank);
  auto& translator = State().translator;
  // Without a translator the key is returned and isEnglish has no effect.
  return translator ? translator(key, isEnglish) : key;
}

// Writes a log line per call, and DoEllipsisText calls it once for each character it tries.
bool Util::IsOverSize(float textBoxWidth, float preferredWidth) {
  engine::Log::Info(Shortest(textBoxWidth) + " < " + Shortest(preferredWidth));
  return textBoxWidth < preferredWidth;
}

bool Util::IsUGUIHit(engine::Vec2 screenPosition) {
  std::vector<engine::ui::RaycastResult> hits;
  engine::ui::EventSystem::Current().RaycastAll(screenPosition, hits);
  return !hits.empty();
}

float Util::GetPreferredWidth(const engine::ui::Text& text, const std::string& str) {
  return text.GetPreferredWidth(str);
}

void Util::DoEllipsisTextPro(engine::ui::Text& text, int maxWidth) {
  text.SetText(DoEllipsisText(text.text(), maxWidth,
                              [&text](const std::string& s) { return text.GetPreferredWidth(s); }));
}

// Adds one character at a time while measuring one further ahead. With characters 10 wide and
// maxWidth 30, "ABC" stays whole since 30 is not over, but "ABCD" measures 40 once C is tried and
// gives "AB...". The dots are not part of the measured text, and if the first step is already too
// wide, only they remain.
std::string Util::DoEllipsisText(const std::string& text, int maxWidth,
                                 const std::function<float(const std::string&)>& width) {
  std::u32string chars = engine::text::DecodeUtf8(text);
  std::string kept;
  for (size_t i = 0; i < chars.size(); ++i) {
    std::string candidate = kept;
    engine::text::AppendUtf8(candidate, chars[i]);
    if (i + 1 < chars.size()) engine::text::AppendUtf8(candidate, chars[i + 1]);
    if (IsOverSize(static_cast<float>(maxWidth), width(candidate))) {
      kept += ELLIPSIS;
      return kept;
    }
    engine::text::AppendUtf8(kept, chars[i]);
  }
  return kept;
}

bool Util::IsRotationEqual(engine::Vec3 euler1, engine::Vec3 euler2) {
  const float a[3] = {euler1.x, euler1.y, euler1.z};
  const float b[3] = {euler2.x, euler2.y, euler2.z};
  for (int i = 0; i < 3; ++i) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    double ra = std::nearbyint(Normalized(a[i]));
    // 359.6 rounds to 360 here; no second wrap is needed, as DeltaAngle finds 360 and 0 equal.
    double rb = std::nearbyint(Normalized(b[i]));
    if (DeltaAngle(ra, rb) != 0) return false;
  }
  return true;
}

void Util::SetTranslator(std::function<std::string(const std::string&, bool)> translator) {
  State().translator = std::move(translator);
}

void Util::SetCurrentLanguage(std::function<SystemLanguage()> current) {
  State().currentLanguage = std::move(current);
}

// The first variable that is set and not empty decides alone: "ja_JP.UTF-8" gives Japanese, and
// "C" gives English without looking at the later ones.
SystemLanguage Util::DeviceLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string_view s(v);
    return s.substr(0, 2) == "ja" ? SystemLanguage::Japanese : SystemLanguage::English;
  }
  return SystemLanguage::English;
}

std::string Util::LanguageToTranslationKey() {
  auto& current = State().currentLanguage;
  SystemLanguage language = current ? current() : DeviceLanguage();
  return language == SystemLanguage::Japanese ? "ja" : "en";
}

std::mt19937& Util::Random() { return State().random; }
// Restarts the sequence for everyone who draws from this world's generator, GetItemRandom
// included.
void Util::SetRandomSeed(uint32_t seed) { State().random.seed(seed); }

// 0x30FC is the long vowel mark "ー", which lies outside the range and needs its own test.
bool Util::IsHiragana(char32_t c) { return (c >= 0x3041 && c <= 0x30A0) || c == 0x30FC; }
bool Util::IsUpperLatin(char32_t c) {
  // The second range holds the fullwidth letters, from U+FF21 to U+FF3A.
  return (c >= 'A' && c <= 'Z') || (c >= 0xFF21 && c <= 0xFF3A);
}
bool Util::IsLowerLatin(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xFF41 && c <= 0xFF5A);
}
bool Util::IsAlphabet(char32_t c) { return IsUpperLatin(c) || IsLowerLatin(c); }
bool Util::IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool Util::IsFullwidthDigit(char32_t c) { return c >= 0xFF10 && c <= 0xFF19; }
bool Util::IsNumber(char32_t c) { return IsAsciiDigit(c) || IsFullwidthDigit(c); }

// The classes do not overlap, so the order of the tests does not matter. Katakana letters and
// kanji give None, while "ー" counts as Hiragana.
Constants::CharacterType Util::GetCharacterType(char32_t c) {
  if (IsAlphabet(c)) return Constants::CharacterType::Alphabet;
  if (c == 0x30FC || (c >= 0x3041 && c <= 0x30A0)) return Constants::CharacterType::Hiragana;
  if (IsNumber(c)) return Constants::CharacterType::Numbers;
  return Constants::CharacterType::None;
}

int64_t Util::UnixTimeStampNow() {
  // floor rounds towards the past on both sides of 1970, where a duration_cast would round towards
  // zero: -0.5 s gives -1.
  return std::chrono::floor<std::chrono::seconds>(DeviceClock::UtcNow().time_since_epoch()).count();
}

int64_t Util::UnixTimeStampMSNow() {
  return std::chrono::floor<std::chrono::milliseconds>(DeviceClock::UtcNow().time_since_epoch())
      .count();
}

}  // namespace common
