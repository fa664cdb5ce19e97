/*
 * Holds the chat groups of a server reply and turns a group's type text into an enum when asked.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "frame/bridge/KestronaUserData.h"

// A chat group as the game server lists it.
struct NetChatGroupData {
  enum class Type : int32_t { None = 0, Individual = 1, Group = 2 };

  int32_t id = 0;
  std::string type;  // "ChatGroup::Individual" or "ChatGroup::Group"
  std::string name;
  std::vector<KestronaUserData> users;

  // Only the two exact texts are recognised; an empty or unknown one gives None, which callers
  // must expect.
  Type GroupType() const {
    if (type == "ChatGroup::Individual") return Type::Individual;
    if (type == "ChatGroup::Group") return Type::Group;
    return Type::None;
  }
};

struct NetChatGroupDataArray {
  std::vector<NetChatGroupData> chat_groups;
};

KESTRONA_JSON_RECORD(NetChatGroupData, id, type, name, users)
KESTRONA_JSON_RECORD(NetChatGroupDataArray, chat_groups)
