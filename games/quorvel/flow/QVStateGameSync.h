#pragma once
#include "frame/states/StateBase.h"

namespace quorvel {

// Reads the whole record and lets the scene root place this client by it.
class QVStateGameSync : public StateBase {
 protected:
  void OnEnable() override;
};

}  // namespace quorvel
