#pragma once
// A place in a 3D scene where an ad provider may build a 3D ad (a cube that can expand, close
// and pay a reward). When enabled the cube asks the first registered provider that accepts it;
// it keeps the provider told of moves, VR switches and pauses, and turns the provider's events
// into scene events and code events. No provider is registered in the shipped scenes, so there a
// cube hides its loading objects and reports failure as soon as it is enabled.
//
// A provider that reports an error, with or without an ad object, stops serving the cube, so a
// later enable or resume asks again.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/messaging/Event.h"
#include "engine/messaging/EventList.h"
#include "monetization/adcube/CubeTypes.h"
#include "monetization/adcube/IInSceneCubeProvider.h"

namespace Zentor {

class InSceneAdCube : public engine::Behaviour {
 public:
  using ProviderList = std::vector<engine::Ref<IInSceneCubeProvider>>;

  // ---- Scene data ----
  bool allowExpandableCube = true;
  CubeExpandMode expandActivation = CubeExpandMode::UserInteraction;
  bool rewarded = false;
  std::vector<engine::Ref<engine::GameObject>> showWhileLoading;
  std::vector<engine::Ref<engine::GameObject>> hideWhileExpanded;
  std::vector<engine::Ref<engine::AudioSource>> audioMuteWhileExpanded;
  engine::EventList OnLoaded;
  engine::EventList OnFailed;
  engine::EventList OnExpand;
  engine::EventList OnClose;
  engine::EventList OnReward;
  engine::EventList OnAdDestroyed;

  // ---- Code events, each with the cube ----
  engine::Event<InSceneAdCube*> OnLoadedEvent;
  engine::Event<InSceneAdCube*> OnFailedEvent;
  engine::Event<InSceneAdCube*> OnExpandEvent;
  engine::Event<InSceneAdCube*> OnCloseEvent;
  engine::Event<InSceneAdCube*> OnRewardCompletedEvent;
  engine::Event<InSceneAdCube*> OnDestroyEvent;

  // ---- State ----
  engine::Ref<IInSceneCubeProvider> currentProvider;
  engine::Ref<engine::GameObject> cubeInstance;
  engine::Vector3 _position;
  engine::Vector3 _rotation;
  bool _vrOnAtCreation = false;

  // The registered providers of this run, in the order they are asked; a provider that is gone
  // is passed over.
  static ProviderList& _providers();
  static void RegisterProvider(IInSceneCubeProvider* provider);
  static void UnregisterProvider(IInSceneCubeProvider* provider);

  // What a provider reports (through the handler it is given in Create).
  void HandleEvent(engine::GameObject* instance, CubeEventType type);
  // Touch and mouse act as gaze on the cube (flat mode).
  void EnableNonVRInput(bool enable);

  bool expanded() const { return expanded_; }
  bool hasProvider() const { return currentProvider != nullptr; }
  bool hasAd() const { return cubeInstance != nullptr; }
  std::string providerName() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

 private:
  void ProviderStep();
  void ReleaseStep();
  void SetLoadingShown(bool shown);
  void SetExpanded(bool expanded);
  void RememberPose();

  bool expanded_ = false;
};

// Removes itself when its scene starts.
class GoogleAdCubeHandlerIOS : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace Zentor
