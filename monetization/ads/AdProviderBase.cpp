/*
 * Pays rewards, mutes and restores sound, and drops event subscriptions on behalf of the concrete
 * providers. ResumeSound only raises a flag that the next Update acts on, so a subclass overriding
 * Update or OnDestroy has to call the base version to keep the sound and the clean-up working.
 */
#include "monetization/ads/AdProviderBase.h"

#include "engine/core/Reflect.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/MasterVolume.h"
#include "services/admediation/AdMediation.h"

namespace Zentor {

void AdProviderBase::Init(Settings*, bool, DoneCallback) {}

void AdProviderBase::Reward(int amount) {
  if (Ads* ads = Ads::Current()) ads->RewardUser(amount);
}

void AdProviderBase::PauseSound() {
  _volume = MasterVolume::Get();
  MasterVolume::Set(0.0f);
}

void AdProviderBase::ResumeSound() { restoreSound = true; }

void AdProviderBase::Update() {
  if (!restoreSound) return;
  MasterVolume::Set(_volume);
  restoreSound = false;
}

void AdProviderBase::OnDestroy() {
  if (subscriptions_.empty()) return;
  // A service replaced since (tests install their own) took its events with it.
  services::AdMediation* current = &services::AdMediation::Current();
  // Each unsubscriber refers to an event inside its service, so it may run only while that service
  // is the current one.
  for (auto& s : subscriptions_)
    if (s.mediation == current) s.unsubscribe();
  subscriptions_.clear();
}

KIVRA_REGISTER_COMPONENT(AdProviderBase, engine::Behaviour) {
  type.Field("hasAd", &AdProviderBase::hasAd)
      .Field("loadingAd", &AdProviderBase::loadingAd)
      .Field("restoreSound", &AdProviderBase::restoreSound)
      .Method("PauseSound", &AdProviderBase::PauseSound)
      .Method("ResumeSound", &AdProviderBase::ResumeSound);
}

}  // namespace Zentor
