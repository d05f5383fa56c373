/*
 * Connects a menu tile to its provider: enabling picks the provider, restores the scene picture
 * and starts a routine that hides the tile and calls the provider's OnInit. Updates, clicks and
 * closing are then passed on to that provider. Showing the tile again and raising the loaded or
 * failed event is left to callers of the public methods.
 */
#include "monetization/promo/UITileAd.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "monetization/promo/CrossPromoTile.h"
#include "monetization/promo/TileAdProvider.h"

namespace Zentor {

void UITileAd::OnEnable() {
  // A provider assigned in the scene wins over a CrossPromoTile on the same object; with neither,
  // the whole object is destroyed.
  TileAdProvider* provider = _provider ? _provider.get() : GetComponent<CrossPromoTile>();
  if (!provider) {
    engine::Destroy(gameObject());
    return;
  }
  provider_ = engine::Ref<TileAdProvider>(provider);
  // A separate flag records the first enable, because a tile may have no picture and an empty
  // stockImage could not tell the two cases apart.
  if (!haveStockImage_) {
    haveStockImage_ = true;
    stockImage = imgTile ? imgTile->sprite : engine::Ref<engine::Sprite>();
  } else if (imgTile) {
    imgTile->sprite = stockImage;
  }
  StartCoroutine(EnableRoutine());
}

engine::Routine UITileAd::EnableRoutine() {
  // Hiding comes before OnInit, so a provider that shows the tile during OnInit is not hidden
  // again afterwards.
  SetVisibility(false);
  if (TileAdProvider* provider = provider_.get()) provider->OnInit(this);
  co_await engine::NextFrame{};
}

// Reached from both disabling and destruction, and provider_ is kept, so a provider's OnClose must
// tolerate being called more than once.
void UITileAd::CloseProvider() {
  if (TileAdProvider* provider = provider_.get()) provider->OnClose();
}

void UITileAd::OnDisable() { CloseProvider(); }

void UITileAd::OnDestroy() { CloseProvider(); }

void UITileAd::Update() {
  if (TileAdProvider* provider = provider_.get()) provider->OnUpdate();
}

void UITileAd::OnClick() {
  if (TileAdProvider* provider = provider_.get()) provider->OnClick();
}

// Sets every child, both labels included, so EnableAdLabel and EnableTitleLabel keep their effect
// only when called after it.
void UITileAd::SetVisibility(bool show) {
  if (engine::Image* image = imgTile.get()) {
    image->SetEnabled(show);
    if (auto* button = image->gameObject() ? image->gameObject()->GetComponent<engine::Button>() : nullptr)
      button->SetInteractable(show);
  }
  for (const auto& child : gameObject()->children()) child->SetActive(show);
}

void UITileAd::TriggerLoaded() { OnLoaded.Invoke(); }

void UITileAd::TriggerFailed() { OnFailed.Invoke(); }

void UITileAd::EnableAdLabel(bool enable) {
  if (gameObject()->childCount() > 1) gameObject()->GetChild(1)->SetActive(enable);
}

void UITileAd::EnableTitleLabel(bool enable) {
  if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(enable);
}

KIVRA_REGISTER_COMPONENT(UITileAd, engine::Behaviour) {
  type.Field("imgTile", &UITileAd::imgTile)
      .Field("txtTitle", &UITileAd::txtTitle)
      .Field("OnLoaded", &UITileAd::OnLoaded)
      .Field("OnFailed", &UITileAd::OnFailed)
      .Field("primaryPlacement", &UITileAd::primaryPlacement)
      .Field("txtHint", &UITileAd::txtHint)
      .Field("notificationRoot", &UITileAd::notificationRoot)
      .Field("txtNotification", &UITileAd::txtNotification)
      .Field("imgGooglePlay", &UITileAd::imgGooglePlay)
      .Field("imgAppStore", &UITileAd::imgAppStore)
      .Field("_provider", &UITileAd::_provider)
      .Field("stockImage", &UITileAd::stockImage)
      .Field("cpEntry", &UITileAd::cpEntry)
      .Field("url", &UITileAd::url)
      .Field("customer", &UITileAd::customer)
      .Method("OnClick", &UITileAd::OnClick)
      .Method("SetVisibility", &UITileAd::SetVisibility)
      .Method("TriggerLoaded", &UITileAd::TriggerLoaded)
      .Method("TriggerFailed", &UITileAd::TriggerFailed)
      .Method("EnableAdLabel", &UITileAd::EnableAdLabel)
      .Method("EnableTitleLabel", &UITileAd::EnableTitleLabel);
}

}  // namespace Zentor
