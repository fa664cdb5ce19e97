#include "ui/share/ShareController.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/bridge/NativeShareManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "ui/share/CameraRender.h"
#include "ui/text/DeviceLanguage.h"
#include "ui/text/TranslationManager.h"

namespace common {

void ShareController::OnEnable() {
  // The share camera renders only when a share asks it to.
  if (auto* camera = _shareCamera.Get()) camera->gameObject()->SetActive(false);
}

void ShareController::OnDestroy() { _endOfFrame.Disconnect(); }

void ShareController::SetSize(int width, int height) {
  _width = width;
  _height = height;
}

bool ShareController::IsSharing() const {
  return _requested || (_shareRoot && _shareRoot->ActiveSelf());
}

void ShareController::Share(const Param& param) {
  // A second request in the same frame is dropped too: the composition is shown only at the
  // frame's end, and two captures would leave the second waiting on the share sheet for ever.
  if (IsSharing()) return;
  _requested = true;
  engine::Ref<engine::GameObject> shareObj(param._shareObj ? param._shareObj : _shareObj.Get());
  engine::Ref<ShareController> self(this);
  _endOfFrame = world().OnEndOfFrame().Connect([self, param, shareObj] {
    if (!self) return;
    self->_endOfFrame.Disconnect();
    self->Capture(param, shareObj);
  });
}

void ShareController::ShowLogo() {
  SystemLanguage language = DeviceLanguage::Current();
  if (TranslationManager* translation = TranslationManager::Instance())
    language = translation->Language();
  const bool japanese = language == SystemLanguage::Japanese;
  if (_logoJa) _logoJa->SetActive(japanese);
  if (_logoEn) _logoEn->SetActive(!japanese);
}

bool ShareController::IsGoing(const engine::Ref<engine::GameObject>& object) {
  if (!engine::IsAlive(object)) return true;
  for (engine::GameObject* o = object.Get(); o; o = o->Parent())
    if (o->IsDestroying()) return true;
  return false;
}

void ShareController::Capture(Param param, engine::Ref<engine::GameObject> shareObj) {
  _requested = false;
  if (param._shareObj && IsGoing(shareObj)) {
    // The captured view went within the frame (a restart, say): nothing of it is touched.
    engine::Log::Warning("ShareController: the object to share is gone; the share is dropped");
    if (_shareRoot) _shareRoot->SetActive(false);
    if (param._onComplete) param._onComplete();
    return;
  }
  if (!_shareRoot || !_shareCamera) {
    engine::Log::Error("ShareController: the composition is incomplete");
    if (param._onComplete) param._onComplete();
    return;
  }
  _shareRoot->SetActive(true);
  if (param._preCallback) param._preCallback();
  ShowLogo();

  // Where the object was: after the capture it goes back to this place (parent, sibling order,
  // position and scale), not to the origin of its parent, so that the view on screen does not
  // jump when a share is taken.
  engine::GameObject* obj = engine::IsAlive(shareObj) ? shareObj.Get() : nullptr;
  engine::Ref<engine::GameObject> parent;
  int sibling = -1;
  engine::Vec3 position{}, scale{1, 1, 1};
  if (obj && _shareUIRoot) {
    parent = obj->Parent();
    sibling = obj->SiblingIndex();
    position = obj->transform().LocalPosition();
    scale = obj->transform().LocalScale();
    obj->SetParent(_shareUIRoot.Get());
    obj->transform().SetLocalPosition(param._offset);
    obj->transform().SetLocalScale({1, 1, 1});
  }

  if (_shareCamera->targetTexture == nullptr || _shareCamera->targetTexture->Width() < _width ||
      _shareCamera->targetTexture->Height() < _height)
    _shareCamera->targetTexture = std::make_shared<engine::render::Texture>(_width, _height);
  engine::render::TexturePtr texture = util::CameraRender::TakeScreenShot(
      _shareCamera.Get(), util::TextureFormat::RGB24, _width, _height);
  if (param._postCallback) param._postCallback();

  if (obj && engine::IsAlive(shareObj) && _shareUIRoot && obj->Parent() == _shareUIRoot.Get()) {
    // Its old place, deliberately not (0, 0, 0): see where it was remembered above.
    obj->SetParent(parent.Get());
    if (parent && sibling >= 0) obj->SetSiblingIndex(sibling);
    obj->transform().SetLocalPosition(position);
    obj->transform().SetLocalScale(scale);
  }

  NativeShareManager* share = NativeShareManager::Instance();
  if (!texture || !share || share->IsSharing()) {
    // Nothing would ever report back: end here rather than stay busy for the rest of the run.
    engine::Log::Warning(!texture ? "ShareController: nothing was captured"
                                  : "ShareController: the share sheet is not free");
    Finish(param._onComplete);
    return;
  }
  _lastTexture = texture;
  engine::Ref<ShareController> self(this);
  share->Share(texture, param._hashTag, true, [self, onComplete = param._onComplete] {
    if (self)
      self->Finish(onComplete);
    else if (onComplete)
      onComplete();
  });
}

void ShareController::ShareResult(const Param& request, const std::string& gameName) {
  UnityMessageManagerWrapper::SendLogEvent("share",
                                           {FirebaseAnalyticsEvent::Param("name", gameName)});
  Param param = request;
  if (auto* app = ApplicationDataManager::Instance()) param._hashTag = app->HashTag();
  Share(param);
}

void ShareController::Finish(const std::function<void()>& onComplete) {
  if (onComplete) onComplete();
  if (_shareRoot) _shareRoot->SetActive(false);
  _lastTexture.reset();
}

void ShareController::SetBackgroundTexture(const engine::render::TexturePtr& texture,
                                           bool isSetNativeSize, std::optional<engine::Vec2> piv) {
  if (_back) _back->SetTexture(texture, isSetNativeSize, piv);
}

void ShareController::SetBackgroundImageType(engine::ui::Image::Type type) {
  if (_back) _back->SetImageType(type);
}

void ShareController::SetBackgroundAnchor(AnchorPresets anchorPresets) {
  if (_back) _back->SetAnchor(anchorPresets);
}

void ShareController::ShowBackground() {
  if (_back) _back->Show();
}

void ShareController::HideBackground() {
  if (_back) _back->Hide();
}

void ShareController::ShowRearmost() {
  if (_rearmost) _rearmost->Show();
}

void ShareController::HideRearmost() {
  if (_rearmost) _rearmost->Hide();
}

void ShareController::SetReamostColor(engine::Color color) {
  if (_rearmost) _rearmost->SetColor(color);
}

engine::Color ShareController::GetReamostColor() const {
  return _rearmost ? _rearmost->GetColor() : engine::Color::Clear();
}

}  // namespace common
