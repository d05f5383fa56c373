/*
 * Binds the cube to one provider at a time: ProviderStep finds a provider and starts the request,
 * HandleEvent takes what the provider reports, and ReleaseStep ends the binding. Enabling and
 * resuming from pause lead into ProviderStep, while disabling, a Destroy event or an error leads
 * into ReleaseStep. Update and OnApplicationPause carry news the other way, from the scene to the
 * provider. currentProvider ties these together: while it is set no second request starts, and
 * once it is empty incoming events are dropped.
 */
#include "monetization/adcube/InSceneAdCube.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "framework/input/TouchMouseAsGaze.h"
#include "monetization/adservice/AdVR.h"
#include "monetization/analytics/Analytics.h"

namespace Zentor {

namespace {

struct CubeStatics {
  InSceneAdCube::ProviderList providers;
};

// Handles whose object is gone are skipped, so a listed object may be destroyed without being
// taken out of the list.
template <class T>
void ForEach(const std::vector<engine::Ref<T>>& list, auto&& act) {
  for (const auto& ref : list)
    if (T* item = ref.get()) act(*item);
}

}  // namespace

// ---- Providers ----

InSceneAdCube::ProviderList& InSceneAdCube::_providers() { return engine::Static<CubeStatics>().providers; }

// Handles of providers that are gone are cleared out first, then the provider is added at the end
// unless it is null or already listed. As the list order is the asking order, a provider that
// unregisters and registers again is asked last.
void InSceneAdCube::RegisterProvider(IInSceneCubeProvider* provider) {
  ProviderList& list = _providers();
  std::erase_if(list, [](const auto& ref) { return ref.get() == nullptr; });
  if (!provider || std::any_of(list.begin(), list.end(), [provider](const auto& ref) { return ref.get() == provider; }))
    return;
  list.emplace_back(provider);
}

void InSceneAdCube::UnregisterProvider(IInSceneCubeProvider* provider) {
  std::erase_if(_providers(), [provider](const auto& ref) { return ref.get() == nullptr || ref.get() == provider; });
}

std::string InSceneAdCube::providerName() const {
  IInSceneCubeProvider* p = currentProvider.get();
  return p ? p->GetProviderName() : "";
}

// ---- Lifecycle ----

void InSceneAdCube::Awake() {
  // Just the first child is looked at; it goes only if it bears this exact name.
  engine::GameObject* first = gameObject()->GetChild(0);
  if (first && first->name() == "dummy") engine::Destroy(first);
}

void InSceneAdCube::OnEnable() {
  RememberPose();
  ProviderStep();
}

void InSceneAdCube::OnDisable() { ReleaseStep(); }

void InSceneAdCube::RememberPose() {
  _position = transform()->position();
  _rotation = transform()->eulerAngles();
}

void InSceneAdCube::ProviderStep() {
  if (currentProvider) return;
  IInSceneCubeProvider* provider = nullptr;
  // The loop walks a copy, because CanCreate is provider code and could register or unregister a
  // provider, which would invalidate iterators into the shared list.
  const ProviderList candidates = _providers();
  for (const auto& ref : candidates) {
    if (IInSceneCubeProvider* p = ref.get(); p && p->CanCreate(this)) {
      provider = p;
      break;
    }
  }
  // currentProvider stays empty here, so the next enable or resume asks again. Update does not
  // retry.
  if (!provider) {
    SetLoadingShown(false);
    OnFailedEvent.Raise(this);
    OnFailed.Invoke();
    return;
  }
  // The pose and the VR state are taken afresh, so Update reports only changes made after this
  // request.
  RememberPose();
  _vrOnAtCreation = AdVR::IsVREnabled();
  // Must be set before Create: HandleEvent ignores events while it is empty, so an answer given
  // inside Create would be lost.
  currentProvider = engine::Ref<IInSceneCubeProvider>(provider);
  // The loading objects and the touch input come on before the request, so a provider that
  // answers inside Create leaves them as its answer says.
  SetLoadingShown(true);
  EnableNonVRInput(!_vrOnAtCreation);
  // The handler holds a handle and not `this`, since the answer may come after the cube is
  // destroyed; it then does nothing.
  engine::Ref<InSceneAdCube> self(this);
  provider->Create(this, [self](engine::GameObject* instance, CubeEventType type) {
    if (InSceneAdCube* cube = self.get()) cube->HandleEvent(instance, type);
  });
}

void InSceneAdCube::HandleEvent(engine::GameObject* instance, CubeEventType type) {
  // A provider that no longer serves this cube has nothing more to say to it.
  if (!currentProvider) return;
  switch (type) {
    case CubeEventType::CubeReady:
      SetLoadingShown(false);
      // Stored before the listeners run, so hasAd() is already true for them.
      cubeInstance = engine::Ref<engine::GameObject>(instance);
      Analytics::TrackAdImpression(providerName(), 4, true, "");
      OnLoadedEvent.Raise(this);
      OnLoaded.Invoke();
      break;
    case CubeEventType::Expand:
      SetExpanded(true);
      OnExpandEvent.Raise(this);
      OnExpand.Invoke();
      break;
    case CubeEventType::Close:
      SetExpanded(false);
      OnCloseEvent.Raise(this);
      OnClose.Invoke();
      break;
    case CubeEventType::RewardCompleted:
      OnRewardCompletedEvent.Raise(this);
      OnReward.Invoke();
      break;
    case CubeEventType::Destroy:
      // The listeners are told before the release, while cubeInstance and the provider's name can
      // still be read from the cube.
      OnDestroyEvent.Raise(this);
      OnAdDestroyed.Invoke();
      ReleaseStep();
      break;
    case CubeEventType::Error:
    case CubeEventType::ErrorNoFill:
      SetLoadingShown(false);
      OnFailedEvent.Raise(this);
      OnFailed.Invoke();
      // Clears currentProvider, without which ProviderStep would return at once on the next enable
      // or resume.
      ReleaseStep();
      break;
  }
}

// A second call finds no provider and returns, so a Destroy event followed by OnDisable releases
// the ad once.
void InSceneAdCube::ReleaseStep() {
  IInSceneCubeProvider* provider = currentProvider.get();
  if (!provider) return;
  // The provider lets go of this cube even when its ad never came, so the cube can ask again.
  if (engine::GameObject* instance = cubeInstance.get()) provider->Release(this, instance);
  currentProvider.reset();
  cubeInstance.reset();
  SetLoadingShown(false);
  SetExpanded(false);
}

void InSceneAdCube::Update() {
  IInSceneCubeProvider* provider = currentProvider.get();
  engine::GameObject* instance = cubeInstance.get();
  const engine::Vector3 position = transform()->position();
  const engine::Vector3 rotation = transform()->eulerAngles();
  // The remembered pose moves on even with no ad to refresh, so a move made while the ad loads is
  // not reported afterwards. The provider gets one Refresh per frame in which the pose differs.
  if (!(position == _position) || !(rotation == _rotation)) {
    if (provider && instance) provider->Refresh(this, instance);
    _position = position;
    _rotation = rotation;
  }
  const bool vrOn = AdVR::IsVREnabled();
  // After the first switch this field holds the VR state last seen, not the one at creation. The
  // touch input follows the switch even when the cube has no ad.
  if (vrOn != _vrOnAtCreation) {
    if (provider && instance) provider->Refresh(this, instance);
    _vrOnAtCreation = vrOn;
    EnableNonVRInput(!vrOn);
  }
}

void InSceneAdCube::OnApplicationPause(bool paused) {
  IInSceneCubeProvider* provider = currentProvider.get();
  if (engine::GameObject* instance = cubeInstance.get(); provider && instance) provider->Pause(this, instance, paused);
  // Resuming doubles as a retry after a failure. A disabled cube is left out, as OnEnable will ask
  // for it.
  if (!paused && !currentProvider && isActiveAndEnabled()) ProviderStep();
}

// ---- Showing ----

void InSceneAdCube::SetLoadingShown(bool shown) {
  ForEach(showWhileLoading, [shown](engine::GameObject& go) { go.SetActive(shown); });
}

// The listed objects and sources are set outright, not put back to an earlier state: after a close
// or a release each live object is switched on and each live source unmuted.
void InSceneAdCube::SetExpanded(bool expanded) {
  expanded_ = expanded;
  ForEach(hideWhileExpanded, [expanded](engine::GameObject& go) { go.SetActive(!expanded); });
  ForEach(audioMuteWhileExpanded, [expanded](engine::AudioSource& source) { source.mute = expanded; });
}

void InSceneAdCube::EnableNonVRInput(bool enable) {
  // A component on the cube's own object is simply switched. Without one, nothing needs turning
  // off, and one is added only if no enabled TouchMouseAsGaze is found elsewhere, so several cubes
  // can share a single input.
  if (auto* own = GetComponent<TouchMouseAsGaze>()) {
    own->SetEnabled(enable);
    return;
  }
  if (!enable) return;
  for (TouchMouseAsGaze* t : engine::FindObjectsOfType<TouchMouseAsGaze>())
    if (t->enabled()) return;
  gameObject()->AddComponent<TouchMouseAsGaze>();
}

void GoogleAdCubeHandlerIOS::Start() { engine::Destroy(this); }

KIVRA_REGISTER_COMPONENT(InSceneAdCube, engine::Behaviour) {
  type.Field("allowExpandableCube", &InSceneAdCube::allowExpandableCube)
      .Field("expandActivation", &InSceneAdCube::expandActivation)
      .Field("rewarded", &InSceneAdCube::rewarded)
      .Field("showWhileLoading", &InSceneAdCube::showWhileLoading)
      .Field("hideWhileExpanded", &InSceneAdCube::hideWhileExpanded)
      .Field("audioMuteWhileExpanded", &InSceneAdCube::audioMuteWhileExpanded)
      .Field("OnLoaded", &InSceneAdCube::OnLoaded)
      .Field("OnFailed", &InSceneAdCube::OnFailed)
      .Field("OnExpand", &InSceneAdCube::OnExpand)
      .Field("OnClose", &InSceneAdCube::OnClose)
      .Field("OnReward", &InSceneAdCube::OnReward)
      .Field("OnAdDestroyed", &InSceneAdCube::OnAdDestroyed)
      .Field("cubeInstance", &InSceneAdCube::cubeInstance)
      .Transient()
      .Field("_position", &InSceneAdCube::_position)
      .Transient()
      .Field("_rotation", &InSceneAdCube::_rotation)
      .Transient()
      .Field("_vrOnAtCreation", &InSceneAdCube::_vrOnAtCreation)
      .Transient()
      .Method("EnableNonVRInput", &InSceneAdCube::EnableNonVRInput)
      .Method("expanded", &InSceneAdCube::expanded)
      .Method("hasProvider", &InSceneAdCube::hasProvider)
      .Method("hasAd", &InSceneAdCube::hasAd)
      .Method("providerName", &InSceneAdCube::providerName);
}

KIVRA_REGISTER_COMPONENT(GoogleAdCubeHandlerIOS, engine::Behaviour) {}

}  // namespace Zentor
