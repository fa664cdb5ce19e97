// The push path (a 10 KB record from the frame to a merged record and its listener) and the
// serialising of a 1,000-point stroke batch into its event request.
#include <benchmark/benchmark.h>

#include "server/GameDataBase.h"
#include "server/GameDataManagerBase.h"
#include "support/ServerTestPlayer.h"

namespace {

// Times a pushed record on its way from frame text through the receiver and a keyed merge to a
// listener, with a bare parse of identical bytes for comparison, and separately the sending of a
// large stroke. One generated frame feeds both the parse and the push benchmark, so their byte
// rates can be compared. The push run also checks its own result and reports an error if listener
// calls or merged players do not add up. The stroke run sends into a fake HTTP layer and reads the
// body size from the requests recorded there.
struct Player {
  int32_t id = 0;
  std::string name;
  int32_t score = 0;
  std::vector<int32_t> answers;
};
KESTRONA_JSON_RECORD(Player, id, name, score, answers)

struct BenchGameData : common::GameDataBase<BenchGameData> {
  int32_t quiz_progress = 0;
  std::string status;
  std::vector<Player> players;
  std::vector<std::string> log;
};
COMMON_GAME_DATA_RECORD(BenchGameData, quiz_progress, status, players, log)

class BenchHolder : public common::GameDataManagerBase<BenchGameData, BenchHolder> {};

// About 10 KB: eight players with their answers and a game log.
std::string TenKilobyteFrame() {
  // The ordered type keeps keys in insertion order, so the text follows the order written here.
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["user_ids"] = {1, 2, 3, 4, 5, 6, 7, 8};
  record["ready_user_ids"] = {1, 2, 3, 4, 5, 6, 7, 8};
  record["quiz_progress"] = 7;
  record["status"] = "answering";
  for (int p = 1; p <= 8; ++p) {
    nlohmann::ordered_json player = {
        {"id", p}, {"name", "Player " + std::to_string(p)}, {"score", p * 10}};
    player["answers"] = nlohmann::ordered_json::array();
    // Answers cycle through 0 to 3 depending on the player: player 3 gets 0, 3, 2, 1 and so on,
    // while player 4 gets only zeros.
    for (int a = 0; a < 60; ++a) player["answers"].push_back((a * p) % 4);
    record["players"].push_back(player);
  }
  // Pads the log until the record reaches 10,040 bytes. The wrapper below adds about 70 more, so
  // the whole frame ends just under 10,240.
  for (int i = 0; record.dump().size() < 10 * 1024 - 200; ++i)
    record["log"].push_back("question " + std::to_string(i) + " answered by player " +
                            std::to_string(i % 8 + 1));
  nlohmann::ordered_json frame = {{"identifier", {{"channel", "BuzzerQuizUpdate"}}},
                                  {"message", {{"buzzer_quiz", record}}}};
  return frame.dump();
}

// Baseline: one bare parse of the same frame's bytes.
void BM_BareParseOfTheFrame(benchmark::State& state) {
  const std::string frame = TenKilobyteFrame();
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(frame);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_BareParseOfTheFrame)->Unit(benchmark::kMicrosecond);

// range 0: the received-frame log line written (1, to a listener, the console off) or not (0).
void BM_PushedRecordToMergedListener(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Log::SetEnabled(state.range(0) != 0);
  size_t logged = 0;
  auto logListener = engine::Log::Listen([&](engine::LogLevel, std::string_view line) {
    logged += line.size();
  });
  servertest::ServerTestPlayer player;
  engine::World::Scope scope(player.world);
  auto* holder = engine::GameObject::Create("GameData")->AddComponent<BenchHolder>();
  auto merge =
      player.receiver->Listener().Connect([holder](const std::string&, const std::string& data) {
        // The key must match the one the frame uses under "message".
        holder->SetGameDataByKey(data, "buzzer_quiz");
      });
  int64_t told = 0;
  auto listener = holder->UpdateGameDataListener().Connect([&](const BenchGameData&) { ++told; });
  const std::string frame = TenKilobyteFrame();
  for (auto _ : state) player.receiver->OnMessageReceived(frame);
  // Expects exactly one listener call per frame and all eight players in the merged data, so a
  // push that is dropped on the way cannot pass as a fast result.
  if (told != static_cast<int64_t>(state.iterations()) || holder->GameData().players.size() != 8)
    state.SkipWithError("the record was not merged");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
  state.counters["frame_bytes"] = static_cast<double>(frame.size());
  benchmark::DoNotOptimize(logged);
  // The log switch is set through a static call and not tied to this run, so it is turned back on
  // for whatever runs next.
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_PushedRecordToMergedListener)->ArgName("logging")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct StrokeSample {
  int32_t x, y;
  int64_t time;
  std::string ToCompactJson() const {
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(time) + "]";
  }
};

void BM_SerialiseStrokeBatch1000(benchmark::State& state) {
  engine::Log::SetConsole(false);
  servertest::ServerTestPlayer player;
  auto http = player.UseFakeHttp();
  engine::World::Scope scope(player.world);
  player.Connect("http://api.test", "token", "device", 1, 1, 1);
  std::vector<StrokeSample> stroke;
  // Coordinates wrap at 512 while time grows by 16 per point: point 600 is x 88, y 104, time 9600.
  for (int i = 0; i < 1000; ++i) stroke.push_back({i % 512, (i * 7) % 512, 16 * i});
  size_t bodyBytes = 0;
  int64_t n = 0;
  for (auto _ : state) {
    player.net->DrawingQuizEventAdd(stroke, false, {});
    // Empties the recorded requests every 256 sends so they do not pile up over a long run. The
    // body size is taken first, while the last request is still there.
    if (++n % 256 == 0) {
      bodyBytes = http->Requests().back().body.size();
      http->Clear();
    }
  }
  // Runs of fewer than 256 iterations never reach the branch above, so the size comes from the
  // last request still held.
  if (bodyBytes == 0 && !http->Requests().empty()) bodyBytes = http->Requests().back().body.size();
  state.counters["body_bytes"] = static_cast<double>(bodyBytes);
}
BENCHMARK(BM_SerialiseStrokeBatch1000)->Unit(benchmark::kMicrosecond);

}  // namespace
