#pragma once
// A tile ad in a menu: shows one promoted app (its picture, title and click-through) found by
// the tile-ad provider on the same object, which here is a CrossPromoTile. The tile is hidden
// from the moment it is enabled until its entry arrives; it raises OnLoaded once its picture is
// shown and OnFailed when it gets no entry or no picture. Disabling it drops its entry; enabling
// it again starts over with the picture it had in the scene. The object is expected to have the
// title label as child 0 and the ad label as child 1.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/resources/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetization/promo/CrossPromoEntry.h"

namespace Zentor {

class TileAdProvider;

class UITileAd : public engine::Behaviour {
 public:
  // ---- Scene data ----
  engine::Ref<engine::Image> imgTile;
  engine::Ref<engine::Text> txtTitle;
  engine::EventList OnLoaded;
  engine::EventList OnFailed;
  bool primaryPlacement = false;
  engine::Ref<engine::Text> txtHint;
  engine::Ref<engine::GameObject> notificationRoot;
  engine::Ref<engine::Text> txtNotification;
  engine::Ref<engine::GameObject> imgGooglePlay;
  engine::Ref<engine::GameObject> imgAppStore;
  engine::Ref<TileAdProvider> _provider;

  // ---- State ----
  engine::Ref<engine::Sprite> stockImage;
  CrossPromoEntry cpEntry;
  std::string url;
  std::string customer;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // The scene's button.
  void OnClick();
  // The picture (and its button) and every child object shown or hidden.
  void SetVisibility(bool show);
  void TriggerLoaded();
  void TriggerFailed();
  void EnableAdLabel(bool enable);
  void EnableTitleLabel(bool enable);
  TileAdProvider* GetTileAdProvider() const { return provider_.get(); }

 private:
  engine::Routine EnableRoutine();
  void CloseProvider();

  engine::Ref<TileAdProvider> provider_;
  bool haveStockImage_ = false;
};

}  // namespace Zentor
