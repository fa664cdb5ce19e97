#include "devtools/server/DefaultGameRules.h"

namespace devserver {

RulesList DefaultGameRules() {
  RulesList rules;
  return rules;
}

}  // namespace devserver
