#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "games/loomlet/data/LMRecords.h"
#include "games/loomlet/views/PictureBase.h"

class PlayerIcon;

namespace loomlet {

class Picture;

// The background of a result word: the local user's or the others'.
class ResultWordLayout : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _userBackground, _otherBackground;
  void Init(bool mine);
};

// A result word: up to five letters on one line, the rest on a second.
class ResultWord : public engine::Behaviour {
 public:
  static constexpr int LINE_LENGTH = 5;
  engine::Ref<ResultWordLayout> _layout1, _layout2;
  engine::Ref<engine::ui::Text> _text1, _text2;

  void Init(const std::string& word, bool mine);
  std::string FirstLine() const { return _text1 ? _text1->text() : std::string(); }
  std::string SecondLine() const { return _text2 ? _text2->text() : std::string(); }
  bool SecondLayoutShown() const;
};

// Whether a word continued the chain.
class ResultArrow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _ok, _ng;
  void Init(bool success);
  bool IsOk() const { return _ok && _ok->ActiveSelf(); }
};

// One cell of the result chain: picture, word, drawer and the chain mark.
class PictureReuslt : public PictureBase {
 public:
  engine::Ref<PlayerIcon> _icon;
  engine::Ref<engine::ui::RawImage> _picture;
  engine::Ref<engine::GameObject> _blankRoot, _otherRoot, _userRoot, _disconnected;
  engine::Ref<ResultWord> _resultWord;
  engine::Ref<ResultArrow> _resultArrow;

  void Init(const GameOrderData* turn, const PictureBase* picture);
  void SetTexture(const engine::render::TexturePtr& texture) override;
  void SetDisConnect(bool flag) override;
  bool IsBlank() const { return _blankRoot && _blankRoot->ActiveSelf(); }

 private:
  using PictureBase::Init;
};

// The whole chain at the end: the first character and 24 cells.
class GameResult : public engine::Behaviour {
 public:
  static constexpr int RESULT_CELL_MAX = 24;
  static constexpr const char* TemplateName = "LMGameResult";
  static constexpr const char* CellTemplate = "LMGameResultCell";

  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::ui::Text> _firstCharacter;
  std::function<void()> _onPlayAgain;

  void Init(const std::string& firstCharacter, const std::vector<GameOrderData>& turns,
            const std::vector<Picture*>& pictures);
  void OnClickPlayAgain();
  std::vector<PictureReuslt*> Cells() const;

 protected:
  void OnDisable() override;
};

}  // namespace loomlet
