#pragma once
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// Base of a card game's card-view manager: a scene singleton with nothing of its own.
template <class T>
class CardManager : public SingletonMonoBehaviour<T> {};

}  // namespace common
