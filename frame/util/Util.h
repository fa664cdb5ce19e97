#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "frame/data/Constants.h"
#include "frame/data/SystemLanguage.h"

namespace engine {
class Scene;
namespace ui {
class Text;
}
}  // namespace engine

namespace common {

// Small stateless helpers shared by the frame, the presentation kit and the games.
class Util {
 public:
  static constexpr std::string_view ELLIPSIS = "...";

  // Object trees. Destruction takes effect at the frame's end, so every child present goes.
  static void DestroyChildObject(engine::GameObject* parent);
  // Depth first from the parent (included), active objects only.
  static engine::GameObject* FindChildObject(engine::GameObject* parent, std::string_view name);
  static std::vector<engine::GameObject*> FindChildObjects(engine::GameObject* parent,
                                                           std::string_view name);
  // The object and its active descendants.
  static void SetLayerChildren(engine::GameObject* object, int layer);
  static void MoveGameObjectToScene(engine::GameObject* object, engine::Scene* scene);
  static void MoveGameObjectToManagerScene(engine::GameObject* object);
  static void SafeDestroy(engine::Object* object);

  // Degrees of the vector from start to target.
  static float GetAngle(engine::Vec2 start, engine::Vec2 target);
  // "common_rank1" to "common_rank3" (and the numbered key for 0 and below), "common_rank456"
  // from rank 4 on.
  static std::string GetRankingKey(int rank);
  // The key's translation, in English when asked, else in the current language.
  static std::string GetRankingText(int rank, bool isEnglish = false);
  // Whether a UI raycast target of the current player lies under the screen position.
  static bool IsUGUIHit(engine::Vec2 screenPosition);
  static bool IsOverSize(float textBoxWidth, float preferredWidth);
  static float GetPreferredWidth(const engine::ui::Text& text, const std::string& str);
  // Cuts the widget's text to maxWidth with ELLIPSIS (nothing in the system calls it).
  static void DoEllipsisTextPro(engine::ui::Text& text, int maxWidth);
  // The text cut to maxWidth with ELLIPSIS, measured by `width` (a text widget's preferred width).
  static std::string DoEllipsisText(const std::string& text, int maxWidth,
                                    const std::function<float(const std::string&)>& width);
  // Euler angles in degrees, each rounded to a whole degree (halves to even) and compared by
  // the shortest signed difference: 359.6 and 0.2 are equal.
  static bool IsRotationEqual(engine::Vec3 euler1, engine::Vec3 euler2);
  // "ja" when the current language is Japanese, otherwise "en".
  static std::string LanguageToTranslationKey();

  // The translation manager installs these for its player; without it the key is its own text
  // and the language is the device's.
  static void SetTranslator(
      std::function<std::string(const std::string& key, bool english)> translator);
  static void SetCurrentLanguage(std::function<SystemLanguage()> current);
  static SystemLanguage DeviceLanguage();

  // The player's shared random generator (the engine's general one, not MyRandom).
  static std::mt19937& Random();
  static void SetRandomSeed(uint32_t seed);
  // A uniformly drawn element; null for an empty list.
  template <class T>
  static const T* GetItemRandom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return &list[pick(Random())];
  }

  // Character classes, one UTF-16 unit each.
  static bool IsHiragana(char32_t c);
  static bool IsAlphabet(char32_t c);
  static bool IsUpperLatin(char32_t c);
  static bool IsLowerLatin(char32_t c);
  static bool IsNumber(char32_t c);
  static bool IsAsciiDigit(char32_t c);
  static bool IsFullwidthDigit(char32_t c);
  static Constants::CharacterType GetCharacterType(char32_t c);

  // The device's UTC clock in UNIX seconds and milliseconds.
  static int64_t UnixTimeStampNow();
  static int64_t UnixTimeStampMSNow();
};

}  // namespace common
