#pragma once
#include <optional>
#include <vector>

#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/buzzer_quiz/BQToastData.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace buzzer_quiz {

// Decides the toasts shown after a question from the record at the question's intro and the
// current one. Keeps nothing between calls.
class BQToastManager : public SingletonMonoBehaviour<BQToastManager> {
 public:
  using ToastList = std::vector<BQToastData>;

  // The toasts in display order; none on the last question.
  static std::optional<ToastList> Valid(const BQGameData& befGameData,
                                        const BQGameData& currentGameData);

 private:
  static void LastQuestion(const BQGameData& current, ToastList& list);
  static void ClearAt1Question(const BQGameData& current, ToastList& list);
  static void ClearAt2Question(const BQGameData& current, ToastList& list);
  static void FirstPlaceChanged(const BQGameData& bef, const BQGameData& current, ToastList& list);
  static void FirstPlace(const BQGameData& current, ToastList& list);
};

}  // namespace buzzer_quiz
