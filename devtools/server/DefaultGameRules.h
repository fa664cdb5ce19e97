#pragma once
#include <memory>

#include "devtools/server/RequestScope.h"

namespace devserver {

// The server rules of a mini-game, registered by the game's application id (the id of its
// row in the game catalogue); null for a game the server plays no rules for.
std::shared_ptr<const GameRules> GameRulesFor(int appId);

// The rules that serve every game rather than one (the room service's tickets).
RulesList SharedRules();

// The shared rules and those of every mini-game the server plays; each server-driven game adds its
// own to the table of GameRulesFor, so that the program and the in-process server both serve it.
RulesList DefaultGameRules();

}  // namespace devserver
