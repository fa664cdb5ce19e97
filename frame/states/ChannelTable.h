#pragma once
// One table per game turns its push channels into its message enum and says what each push
// does once the record it carries is merged: the scene root's own step (optional), then the
// state it leads to (optional). The game's receiver handler and scene root both read it:
//
//   using Row = Channel<NetworkDataType, BQMainScene>;
//   inline constexpr Row kChannels[] = {
//       {"BuzzerQuizNext", NetworkDataType::Next, "Next", &BQMainScene::StopNext,
//        &BQMainScene::Goto<BQStateGameStart>},
//       {"BuzzerQuizReady", NetworkDataType::Ready, "Ready", &BQMainScene::LogReady},
//   };
//   ChannelTable<NetworkDataType, BQMainScene>(kChannels).Dispatch(*scene, kind);
#include <optional>
#include <span>
#include <string_view>

template <class Kind, class Scene>
struct Channel {
  std::string_view channel;
  Kind kind;
  std::string_view name;  // as logs print the kind
  void (Scene::*action)() = nullptr;
  void (*changeState)() = nullptr;
};

template <class Kind, class Scene>
class ChannelTable {
 public:
  using Row = Channel<Kind, Scene>;
  constexpr explicit ChannelTable(std::span<const Row> rows) : _rows(rows) {}

  const Row* Find(std::string_view channel) const {
    for (const Row& row : _rows)
      if (row.channel == channel) return &row;
    return nullptr;
  }
  const Row* Find(Kind kind) const {
    for (const Row& row : _rows)
      if (row.kind == kind) return &row;
    return nullptr;
  }
  // The channel's kind, or none for a channel that is not the game's.
  std::optional<Kind> ToKind(std::string_view channel) const {
    const Row* row = Find(channel);
    return row ? std::optional<Kind>(row->kind) : std::nullopt;
  }
  std::string_view Name(Kind kind) const {
    const Row* row = Find(kind);
    return row ? row->name : std::string_view("Unknown");
  }
  // Runs the kind's row: the scene's step, then its state change.
  void Dispatch(Scene& scene, Kind kind) const {
    const Row* row = Find(kind);
    if (!row) return;
    if (row->action) (scene.*(row->action))();
    if (row->changeState) row->changeState();
  }
  std::span<const Row> Rows() const { return _rows; }

 private:
  std::span<const Row> _rows;
};
