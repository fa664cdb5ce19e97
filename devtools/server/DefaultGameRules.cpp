/*
 * Builds the rule objects that play the server side of the games. A constant table pairs
 * application ids with factory functions; GameRulesFor builds the one that matches, and
 * DefaultGameRules builds every entry and puts them behind the shared rules. Each call makes new
 * objects, so two lists have no rule object in common.
 */
#include "devtools/server/DefaultGameRules.h"

#include <utility>

#include "devtools/server/RoomTicketRules.h"
#include "devtools/server/buzzer_quiz/BuzzerQuizRules.h"
#include "devtools/server/drawing_quiz/DrawingQuizRules.h"
#include "devtools/server/loomlet/LoomletRules.h"
#include "devtools/server/martial/MartialRules.h"
#include "devtools/server/memory_game/MemoryGameRules.h"
#include "devtools/server/quorvel/QuorvelRules.h"
#include "devtools/server/roulette/RouletteRules.h"
#include "devtools/server/speed/SpeedRules.h"
#include "devtools/server/whiteboard/WhiteboardRules.h"
#include "devtools/server/work_timer/WorkTimerRules.h"
#include "devtools/server/zorbek/ZorbekRules.h"

namespace devserver {

namespace {
using Factory = std::shared_ptr<const GameRules> (*)();

// Gives every rules class a factory of the same signature, so the constant table can hold plain
// function pointers and nothing is constructed until one is called.
template <class Rules>
std::shared_ptr<const GameRules> Make() {
  return std::make_shared<Rules>();
}

// By application id.
constexpr std::pair<int, Factory> kRules[] = {
    {16, &Make<buzzer_quiz::BuzzerQuizRules>},
    {7, &Make<memory_game::MemoryGameRules>},
    {9, &Make<roulette::RouletteRules>},
    {6, &Make<whiteboard::WhiteboardRules>},
    {14, &Make<zorbek::ZorbekRules>},
    {speed::SpeedRules::kAppId, &Make<speed::SpeedRules>},
    {17, &Make<drawing_quiz::DrawingQuizRules>},
    {work_timer::WorkTimerRules::kAppId, &Make<work_timer::WorkTimerRules>},
    {quorvel::QuorvelRules::kAppId, &Make<quorvel::QuorvelRules>},
    {loomlet::LoomletRules::kAppId, &Make<loomlet::LoomletRules>},
    {martial::MartialRules::kAppId, &Make<martial::MartialRules>},
};
}  // namespace

std::shared_ptr<const GameRules> GameRulesFor(int appId) {
  // The first entry with the id wins, so an id used twice would hide the later game here, though
  // DefaultGameRules would still build both.
  for (const auto& [id, make] : kRules)
    if (id == appId) return make();
  return nullptr;
}

RulesList SharedRules() {
  return {std::make_shared<RoomTicketRules>(), std::make_shared<speed::SpeedTestRules>()};
}

RulesList DefaultGameRules() {
  RulesList rules = SharedRules();
  for (const auto& [id, make] : kRules) rules.push_back(make());
  return rules;
}

}  // namespace devserver
