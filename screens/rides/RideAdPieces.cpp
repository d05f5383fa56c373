/*
 * Finds the ad widgets afresh at each call and keeps no list between calls, so widgets that became
 * active since the last call are included.
 */
#include "screens/rides/RideAdPieces.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "monetization/promo/UITileAd.h"
#include "monetization/slots/BillboardAd.h"

namespace {

// Held weakly: hiding or loading one may raise events that change the others.
template <class T>
std::vector<engine::Ref<T>> ActiveOfType() {
  // Collects everything first, so the callers loop over a fixed list while widgets change.
  std::vector<engine::Ref<T>> out;
  for (T* t : engine::FindObjectsOfType<T>()) out.emplace_back(t);
  return out;
}

}  // namespace

int RideAdPieces::HideTileAds() {
  int hidden = 0;
  // A tile destroyed by an earlier step of this loop is skipped and not counted.
  for (auto& tile : ActiveOfType<Zentor::UITileAd>())
    if (tile) {
      tile->SetVisibility(false);
      ++hidden;
    }
  return hidden;
}

int RideAdPieces::LoadManualBillboards() {
  int started = 0;
  // The mode is read when the billboard's turn comes, so a change made by an earlier load counts.
  for (auto& billboard : ActiveOfType<Zentor::BillboardAd>())
    if (billboard && billboard->showMode == Zentor::ShowBillboard::Manual) {
      billboard->LoadBillboard();
      ++started;
    }
  return started;
}
