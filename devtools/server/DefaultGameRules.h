#pragma once
#include "devtools/server/RequestScope.h"

namespace devserver {

// The rules of every mini-game the server plays; each server-driven game adds its own here so
// that the program and the in-process server both serve it.
RulesList DefaultGameRules();

}  // namespace devserver
