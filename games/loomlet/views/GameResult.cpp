/*
 * Shows the finished chain at the end of a game. GameResult::Init fills _content with a fixed
 * number of cells made from the cell template and pairs turn i with picture i. Each PictureReuslt
 * then hands the turn's text to its ResultWord and the chain flag to its ResultArrow. A cell
 * without a turn stays blank and leaves those parts untouched. The cells live until the view is
 * disabled, when _content is emptied again.
 */
#include "games/loomlet/views/GameResult.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "frame/content/AssetManager.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/views/Picture.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIcon.h"

namespace loomlet {

namespace {
void Show(const engine::Ref<engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}
}  // namespace

void ResultWordLayout::Init(bool mine) {
  Show(_userBackground, mine);
  Show(_otherBackground, !mine);
}

// Counts decoded letters, not bytes, since a kana takes several bytes in UTF-8 and a byte split
// could cut one in half. Five letters stay on one line; seven give five in _text1 and two in
// _text2. An empty word returns early and changes nothing.
void ResultWord::Init(const std::string& word, bool mine) {
  if (word.empty()) return;
  const std::u32string letters = engine::text::DecodeUtf8(word);
  engine::Log::Info("word:" + word);
  engine::Log::Info("length:" + std::to_string(letters.size()));
  const bool twoLines = letters.size() > static_cast<size_t>(LINE_LENGTH);
  if (_layout1) _layout1->gameObject()->SetActive(!twoLines);
  if (_layout2) _layout2->gameObject()->SetActive(twoLines);
  ResultWordLayout* layout = twoLines ? _layout2.Get() : _layout1.Get();
  if (layout) layout->Init(mine);
  if (!twoLines) {
    if (_text1) _text1->SetText(word);
    return;
  }
  if (_text1) _text1->SetText(engine::text::EncodeUtf8(letters.substr(0, LINE_LENGTH)));
  if (_text2) _text2->SetText(engine::text::EncodeUtf8(letters.substr(LINE_LENGTH)));
}

bool ResultWord::SecondLayoutShown() const {
  return _layout2 && _layout2->gameObject()->ActiveSelf();
}

void ResultArrow::Init(bool success) {
  Show(_ok, success);
  Show(_ng, !success);
}

// A null turn means a blank cell: only _blankRoot is shown. Both coloured roots are hidden first,
// so a cell filled again can't keep the earlier owner's background.
void PictureReuslt::Init(const GameOrderData* turn, const PictureBase* picture) {
  Show(_blankRoot, turn == nullptr);
  Show(_userRoot, false);
  Show(_otherRoot, false);
  if (!turn) return;
  common::UserDataManager* users = common::UserDataManager::Instance();
  PictureBase::Init(*turn, users ? users->GetPlayerName(turn->user_id) : std::string());
  const bool mine = turn->user_id == common::UserDataManager::UserID();
  Show(_userRoot, mine);
  Show(_otherRoot, !mine);
  if (picture && picture->DrawTexture) SetTexture(picture->DrawTexture);
  InputWord = turn->text;
  if (_resultWord) _resultWord->Init(turn->text, mine);
  engine::Log::Info("id = " + std::to_string(turn->user_id) +
                    " disabled = " + (turn->disabled ? "true" : "false"));
  SetDisConnect(turn->disabled);
  if (_resultArrow) _resultArrow->Init(turn->chain_success);
  GameScene* scene = GameScene::Instance();
  engine::render::SpritePtr sprite = scene ? scene->GetUserIamge(turn->user_id) : nullptr;
  // The icon is switched on only when a sprite exists, so a player without one shows no icon.
  if (sprite && _icon) {
    _icon->gameObject()->SetActive(true);
    _icon->Init(sprite);
  }
}

// The base call comes first because the next line shows DrawTexture, not the argument.
void PictureReuslt::SetTexture(const engine::render::TexturePtr& texture) {
  PictureBase::SetTexture(texture);
  if (_picture && DrawTexture) _picture->SetTexture(DrawTexture);
}

void PictureReuslt::SetDisConnect(bool flag) {
  IsDisable = flag;
  Show(_disconnected, flag);
}

void GameResult::Init(const std::string& firstCharacter, const std::vector<GameOrderData>& turns,
                      const std::vector<Picture*>& pictures) {
  if (_firstCharacter) _firstCharacter->SetText(firstCharacter);
  for (int i = 0; i < RESULT_CELL_MAX; ++i) {
    engine::GameObject* go = common::AssetManager::InstantiateByName(CellTemplate, _content.Get());
    auto* cell = go ? go->GetComponent<PictureReuslt>() : nullptr;
    if (!cell) continue;
    const auto index = static_cast<size_t>(i);
    // A cell needs both a turn and a picture. With ten turns and nine pictures, cells 0 to 8 are
    // filled and 9 to 23 are blank.
    const bool both = index < turns.size() && index < pictures.size();
    cell->Init(both ? &turns[index] : nullptr, both ? pictures[index] : nullptr);
  }
}

void GameResult::OnClickPlayAgain() {
  if (_onPlayAgain) _onPlayAgain();
}

std::vector<PictureReuslt*> GameResult::Cells() const {
  std::vector<PictureReuslt*> out;
  if (!_content) return out;
  for (engine::GameObject* child : _content->Children())
    if (auto* cell = child->GetComponent<PictureReuslt>()) out.push_back(cell);
  return out;
}

// Empties the grid, so that a later Init doesn't add its cells behind the old ones.
void GameResult::OnDisable() {
  if (!_content) return;
  for (engine::GameObject* child : _content->Children()) {
    child->SetParent(nullptr);
    engine::Destroy(child);
  }
}

}  // namespace loomlet
