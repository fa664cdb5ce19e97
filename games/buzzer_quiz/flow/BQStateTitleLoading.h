#pragma once
#include "engine/Object.h"
#include "frame/states/TitleLoadingBase.h"
#include "ui/anim/UILoadingBar.h"

namespace buzzer_quiz {

class BQTitleLoadingView;

// The game's first state: downloads and loads the content, fetches the master record, reports
// this client ready once the bar is full and waits until every player is ready; the sequence is
// the base's, from the game's description.
class BQStateTitleLoading : public TitleLoadingBase {
 public:
  static constexpr const char* DownLoadKey = "BQDownLoad";
  static constexpr const char* BackgroundName = "BG_16_a.png";
  static constexpr const char* TitleLoadingViewTemplate = "BQTitleLoadingView";
  static constexpr const char* SoundLabel = "BQSounds";

  // The progress bar, set by the scene builder.
  void SetLoadingBar(UILoadingBar* bar) { _uiLoading = bar; }
  UILoadingBar* LoadingBar() const { return _uiLoading.Get(); }
  BQTitleLoadingView* TitleLoadingView() const;

  // The game's loading, as the base runs it.
  TitleLoadingDescription Describe();
  // "ready", judged by the request's result: an empty 2xx reply is accepted.
  static void SendReady(AcceptedCallback accepted);

 protected:
  void OnEnable() override;

 private:
  engine::Ref<UILoadingBar> _uiLoading;
};

}  // namespace buzzer_quiz
