#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "server/GameDataBase.h"
#include "server/loomlet/WsLoomletEventInData.h"

namespace loomlet {

// One turn of the chain.
struct GameOrderData {
  int32_t order = 0;
  int32_t user_id = 0;
  double start_time = 0;
  double end_time = 0;
  // The whole turn's end; the drawing part ends input_time seconds earlier.
  double schedule_end_time = 0;
  bool disabled = false;
  std::string text;
  bool chain_success = false;
};

// The game itself; current_order 0 once it is over.
struct StartGameData {
  int32_t draw_time = 0;
  int32_t input_time = 0;
  int32_t question_num = 0;
  std::string first_character;
  int64_t game_start_time = 0;
  std::vector<int32_t> user_ids;
  std::vector<GameOrderData> orders;
  int32_t current_order = 0;
};

// The game record of the created, updated and finished pushes and of the history reply.
struct WsLoomletCreatedData : common::GameDataBase<WsLoomletCreatedData> {
  std::optional<StartGameData> loomlet;  // absent until the owner has started a game
  int32_t chat_group_room_session_id = 0;
};

// A drawing event as the server stores it; id orders the events of a turn.
struct PixelOutDataArray {
  std::string type;
  int32_t order = 0;
  std::string data;
  int32_t id = 0;
};

struct WsLoomletEventData {
  PixelOutDataArray loomlet_event;
  int32_t chat_group_room_session_id = 0;
};

struct WsLoomletEventDataList {
  std::vector<PixelOutDataArray> loomlet_events;
};

// One queued push, kept unparsed until a watcher applies it.
struct WsRawData {
  std::string channel;
  std::string data;
};

KESTRONA_JSON_RECORD(GameOrderData, order, user_id, start_time, end_time, schedule_end_time,
                     disabled, text, chain_success)
KESTRONA_JSON_RECORD(StartGameData, draw_time, input_time, question_num, first_character,
                     game_start_time, user_ids, orders, current_order)
COMMON_GAME_DATA_RECORD(WsLoomletCreatedData, loomlet, chat_group_room_session_id)
KESTRONA_JSON_RECORD(PixelOutDataArray, type, order, data, id)
KESTRONA_JSON_RECORD(WsLoomletEventData, loomlet_event, chat_group_room_session_id)
KESTRONA_JSON_RECORD(WsLoomletEventDataList, loomlet_events)
KESTRONA_JSON_RECORD(WsRawData, channel, data)

}  // namespace loomlet
