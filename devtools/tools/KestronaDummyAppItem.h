/*
 * Declares a list entry that remembers which game it stands for and the colour it was last given,
 * so that its owner can read both back. Init comes first: until then the id is None and no click
 * is connected.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "frame/data/Constants.h"

// One mini-game of the harness's list; clicking it selects the game.
class KestronaDummyAppItem : public engine::Behaviour {
 public:
  using ApplicationID = common::Constants::ApplicationID;

  void Init(ApplicationID id, const std::string& name, std::function<void(ApplicationID)> onClick);
  ApplicationID Id() const { return _id; }
  const std::string& Name() const { return _name; }
  void SetColor(engine::Color color);
  engine::Color GetColor() const { return _color; }

 private:
  ApplicationID _id = ApplicationID::None;
  std::string _name;
  engine::Color _color = engine::Color::White();
  engine::Connection _click;
};
