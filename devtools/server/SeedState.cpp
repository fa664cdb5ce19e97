/*
 * Fills a state with users, then with the groups and rooms that refer to them by id. Users come
 * first because the groups are built from the ids that AddUser hands out, kept in player order.
 */
#include "devtools/server/SeedState.h"

#include <algorithm>
#include <string>
#include <vector>

namespace devserver {

namespace {
const char* const kNames[] = {"Aoi", "Ben", "Chika", "Dario", "Emi", "Finn", "Gen", "Hana"};
}  // namespace

void SeedState(ServerState& state, const ServerSettings& settings) {
  std::vector<int> ids;
  // Known players are never cut off: a playerCount of 2 with three known players gives three
  // users.
  int count = std::max<int>(settings.playerCount, static_cast<int>(settings.players.size()));
  for (int i = 0; i < count; ++i) {
    // The bound matches the eight entries of kNames, so the ninth user becomes "Player 9". A known
    // player's name replaces this default unless it is empty.
    std::string name = i < 8 ? kNames[i] : "Player " + std::to_string(i + 1);
    std::string token, device;
    if (i < static_cast<int>(settings.players.size())) {
      const auto& known = settings.players[static_cast<std::size_t>(i)];
      if (!known.name.empty()) name = known.name;
      token = known.token;
      device = known.deviceId;
    }
    ids.push_back(state.AddUser(name, token, device).id);
  }
  ChatGroup& party = state.AddGroup("Kestrona Party", "ChatGroup::Group", ids);
  state.AddRoom(party.id, "Party Room");
  if (ids.size() >= 2) {
    const User* a = state.FindUser(ids[0]);
    const User* b = state.FindUser(ids[1]);
    ChatGroup& pair =
        state.AddGroup(a->name + " & " + b->name, "ChatGroup::Individual", {ids[0], ids[1]});
    state.AddRoom(pair.id, "Talk");
  }
  // Two groups of two, each its own session: the versus matching pairs them into one match.
  if (ids.size() >= 4) {
    // Team 0 takes ids[0] and ids[1], team 1 takes ids[2] and ids[3]. Any further players join
    // only the party group.
    for (int team = 0; team < 2; ++team) {
      ChatGroup& group = state.AddGroup(VersusGroupName(team + 1), "ChatGroup::Group",
                                        {ids[static_cast<std::size_t>(team * 2)],
                                         ids[static_cast<std::size_t>(team * 2 + 1)]});
      state.AddRoom(group.id, "Versus Room");
    }
  }
}

std::string VersusGroupName(int team) { return "Kestrona Versus " + std::to_string(team); }

}  // namespace devserver
