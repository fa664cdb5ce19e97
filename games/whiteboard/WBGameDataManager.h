#pragma once
#include "engine/Event.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/whiteboard/WBToolTables.h"
#include "server/whiteboard/Constants.h"

namespace whiteboard {

// The pen's choice: colour and thickness.
struct MenuData {
  Constants::ColorType colorType = Constants::ColorType::Red;
  Constants::ThicknessType thicknessType = Constants::ThicknessType::Thin;
};

// The tool state of the board: the chosen colour and thickness, the eraser and the tables.
// Resident once the loading state has moved it into the manager scene.
class WBGameDataManager : public SingletonMonoBehaviour<WBGameDataManager> {
 public:
  // The resource the loading state instantiates.
  static constexpr const char* TemplateName = "Resident/GameData/WBGameDataManager";

  const MenuData& menuData() const { return _menuData; }
  const WBDrawColorData& DrawColorData() const { return _drawColorData; }
  const WBThicknessData& ThicknessData() const { return _thicknessData; }
  void SetDrawColorData(WBDrawColorData data) { _drawColorData = std::move(data); }
  void SetThicknessData(WBThicknessData data) { _thicknessData = std::move(data); }

  void SetColor(Constants::ColorType type);
  void SetThickness(Constants::ThicknessType type);
  void SetEraser(bool flag) { _isEraser = flag; }
  bool IsEraser() const { return _isEraser; }
  engine::Color GetColor() const { return _drawColorData.GetColor(_menuData.colorType); }
  int32_t GetThickness() const { return _thicknessData.GetThickness(_menuData.thicknessType); }

  engine::Event<const MenuData&> MenuDataChangeListener;

 private:
  MenuData _menuData;
  WBDrawColorData _drawColorData = WBDrawColorData::Default();
  WBThicknessData _thicknessData = WBThicknessData::Default();
  bool _isEraser = false;
};

}  // namespace whiteboard
