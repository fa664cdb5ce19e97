#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "games/zorbek/barrel/ZBKHole.h"
#include "games/zorbek/data/ZBKMasterData.h"

namespace zorbek {

// The 3D barrel: finds its holes, sword anchors, caps and figure anchor by the model's node
// names, maps game hole ids (1..N) onto model holes through the master's layout, turns taps
// into hole selections and offers the barrel's motions.
class ZBKBarrel : public engine::Behaviour, public engine::ui::IPointerClickHandler {
 public:
  struct SwordPostionObject {
    engine::Ref<engine::GameObject> start;  // outside the hole: where a new sword appears
    engine::Ref<engine::GameObject> end;    // inside: where a stabbed sword rests
  };

  // Set in the template.
  engine::Ref<engine::GameObject> _rootObject;
  std::string _holeSelectedPrefab = "ZBKHoleSelected";  // the marker's template
  engine::Ref<engine::GameObject> _barrelModelObject;

  // Set-up from the master's layout for `numberOfHoles`; once per barrel.
  void Init(int32_t numberOfHoles, std::function<void(ZBKHole*)> onSelectHole);
  // The same with a given layout (none: every game hole is model hole 1).
  void InitWithLayout(const ZBKHoleLayoutData* layout, std::function<void(ZBKHole*)> onSelectHole);

  engine::GameObject* RootObject() const { return _rootObject.Get(); }
  void SetColliderEnabled(bool flag);
  void SetSelectable(bool flag) { _selectable = flag; }
  bool Selectable() const { return _selectable; }
  void Rotate(float angle);
  void OnClick(engine::ui::PointerEventData& baseEvent);
  void OnPointerClick(engine::ui::PointerEventData& eventData) override { OnClick(eventData); }

  ZBKHole* GetHole(int32_t holeID) const;
  int32_t GetHoleID(const ZBKHole* hole) const { return hole ? getHoleID(hole->Id()) : 0; }
  void SelectHole(int32_t holeID);
  void DeselectHole();
  int32_t GetSelectedHoleID() const;
  engine::GameObject* GetPirateOriginTransform() const { return _pirateOriginTransform.Get(); }
  engine::GameObject* GetSwordStartPositionObject(int32_t holeID) const {
    return getSwordStartPositionObjectByInternalID(getInternalID(holeID));
  }
  engine::GameObject* GetSwordEndPositionObject(int32_t holeID) const {
    return getSwordEndPositionObjectByInternalID(getInternalID(holeID));
  }
  const std::vector<engine::Ref<ZBKHole>>& Holes() const { return _holeList; }
  engine::GameObject* SelectedMarker() const { return _holeSelectedObject.Get(); }

  engine::Routine ShakeCo(float angle, int count, float dulation);
  engine::Routine ScaleCo(float scale, int count, float dulation);
  engine::Routine BounceCo(float scale, float dulation);
  void Reset();

  int32_t getInternalID(int32_t holeID) const;
  int32_t getHoleID(int32_t internalID) const;
  engine::GameObject* getSwordStartPositionObjectByInternalID(int32_t internalID) const;
  engine::GameObject* getSwordEndPositionObjectByInternalID(int32_t internalID) const;
  void selectHole(ZBKHole* hole);

 private:
  void addHole(engine::GameObject* node, int32_t internalID);
  void addSwordPosition(engine::GameObject* node, int32_t internalID, int32_t kind);
  void visit(engine::GameObject* node);
  bool uses(int32_t internalID) const;

  std::function<void(ZBKHole*)> _onSelectHole;
  std::vector<engine::Ref<ZBKHole>> _holeList;
  bool _initialized = false;
  bool _selectable = false;
  engine::Ref<engine::GameObject> _holeSelectedObject;
  engine::Ref<ZBKHole> _selectedHole;
  engine::Ref<engine::GameObject> _pirateOriginTransform;
  std::map<int32_t, SwordPostionObject> _swordPositionObjectDict;
  bool _hasLayout = false;
  ZBKHoleLayoutData _holeLayout;
};

}  // namespace zorbek
