#pragma once
// An ad slot in a 3D scene. When created it hides its "@@editor@@" children and the ad label;
// when its scene starts it raises OnStart and begins loading by `showMode`: at once, when
// LoadBillboard is called, after `delay` seconds of game time, or once the main camera comes
// within `distance`. Loading runs once: OnLoading and the loading overlay, then the providers
// under the first child named "Providers" (else the last child) that take part, highest CPM
// first, are asked in turn until one loads. Then the overlay goes and OnAdReady (with the
// billboard impression) or OnAdFailed is raised.
//
// Every failure hides the loading overlay before OnAdFailed: a missing placement, no children
// (no providers' root), no provider taking part, every provider answering no ad.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/messaging/EventList.h"
#include "engine/routines/Routine.h"
#include "monetization/slots/BillboardAdProvider.h"
#include "monetization/slots/ShowBillboard.h"

namespace Zentor {

class BillboardAd : public engine::Behaviour {
 public:
  static constexpr const char* kEditorOnly = "@@editor@@";
  static constexpr const char* kProvidersRoot = "Providers";
  static constexpr int kImpressionType = 7;

  enum class LoadState { Idle, Loading, Ready, Failed };

  // ---- Scene data ----
  ShowBillboard showMode = ShowBillboard::Start;
  float delay = 1.0f;
  float distance = 50.0f;
  std::string placementTag = "billboard";
  bool staticObject = true;
  bool allowVideo = true;
  bool allowInteraction = true;
  engine::Ref<engine::Transform> loadingOverlay;
  engine::Ref<engine::Transform> adLabelOverlay;
  engine::EventList OnStart;
  engine::EventList OnLoading;
  engine::EventList OnAdReady;
  engine::EventList OnAdFailed;
  bool adMixSnapToParent = true;
  std::string adMixImage;
  std::string adMixVideo;
  bool enableAfterAlign = true;
  engine::Ref<engine::Transform> rootProviders;
  std::vector<engine::Ref<BillboardAdProvider>> providers;
  bool _loadCalled = false;

  void Awake() override;
  void Start() override;

  // Starts loading (for Manual mode); a second call does nothing.
  void LoadBillboard();
  void EditorQuickAlign() {}
  void EditorFinalize() {}
  engine::GameObject* GetAdMixPlacementReference(const std::string&) { return nullptr; }

  // ---- What the slot reports ----
  LoadState loadState() const { return state_; }
  std::string StateName() const;
  // The provider whose ad loaded; "" without one.
  const std::string& loadedProvider() const { return loadedProvider_; }
  bool requiresAdLabel() const { return requiresLabel_; }

 private:
  engine::Routine StartRoutine();
  engine::Routine LoadRoutine();
  void CollectProviders();
  void Finish(bool loaded);

  LoadState state_ = LoadState::Idle;
  std::string loadedProvider_;
  bool requiresLabel_ = false;
};

}  // namespace Zentor
