#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "frame/util/AnchorPresets.h"
#include "frame/data/Constants.h"
#include "frame/data/JsonRecord.h"
#include "frame/scenes/SceneType.h"
#include "frame/data/SystemLanguage.h"

namespace common {

// The start-up asset "StartUp/ApplicationStartUpData": one start-up record per mini-game.
class ApplicationStartUpDataSO {
 public:
  static constexpr std::string_view ResourcePath = "StartUp/ApplicationStartUpData";

  // How the background canvas scales to the screen.
  enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  // How the background image fills its area.
  enum class ImageType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  class ApplicationStartUpData {
   public:
    int32_t FrameRate() const { return frameRate; }
    AnchorPresets BackGroundAnchorPresets() const { return _backGroundAnchorPresets; }
    ScreenMatchMode ScrennMatchMode() const { return _scrennMatchMode; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    engine::Vec2 ReferenceResolution() const { return _referenceResolution; }
    engine::Color ReamostColor() const { return reamostColor; }
    bool IsShowReamost() const { return isShowReamost; }
    ImageType BackGroundImageType() const { return backGroundImageType; }
    bool IsShowUVScroll() const { return isShowUVScroll; }
    bool UseForceLanguage() const { return useForceLanguage; }
    SystemLanguage ForceLanguage() const { return forceLanguage; }

    SceneType sceneType = SceneType::Entry;
    int32_t required = 0;
    std::string name;
    bool canObserve = false;

   private:
    int32_t frameRate = 0;
    AnchorPresets _backGroundAnchorPresets = AnchorPresets::StretchAll;
    ScreenMatchMode _scrennMatchMode = ScreenMatchMode::Expand;
    float _matchWidthOrHeight = 0;
    engine::Vec2 _referenceResolution = Constants::ReferenceResolution;
    engine::Color reamostColor{0, 0, 0, 0};
    bool isShowReamost = false;
    ImageType backGroundImageType = ImageType::Tiled;
    bool isShowUVScroll = false;
    bool useForceLanguage = false;
    SystemLanguage forceLanguage = static_cast<SystemLanguage>(0);

   public:
    KESTRONA_JSON_RECORD_FRIEND(ApplicationStartUpData, frameRate, _backGroundAnchorPresets,
                                _scrennMatchMode, _matchWidthOrHeight, _referenceResolution,
                                reamostColor, isShowReamost, backGroundImageType, isShowUVScroll,
                                useForceLanguage, forceLanguage, sceneType, required, name,
                                canObserve)
  };

  // Records by application id, in the asset's order; at most one per id.
  class ApplicationStartUpDictionary {
   public:
    const ApplicationStartUpData* TryGetValue(Constants::ApplicationID id) const;
    // False (and nothing changed) when the id has a record already.
    bool Add(Constants::ApplicationID id, ApplicationStartUpData record);
    size_t Count() const { return _entries.size(); }
    const std::vector<std::pair<Constants::ApplicationID, ApplicationStartUpData>>& Entries()
        const {
      return _entries;
    }

   private:
    std::vector<std::pair<Constants::ApplicationID, ApplicationStartUpData>> _entries;
  };

  ApplicationStartUpDictionary Data;

  // The asset from the package; nullopt when it is missing or not readable.
  static std::optional<ApplicationStartUpDataSO> Load();
  // Our JSON form: {"Data": [{"key": <application id>, "value": {<record>}}, ...]}.
  static std::optional<ApplicationStartUpDataSO> FromJson(std::string_view text);
};

}  // namespace common
