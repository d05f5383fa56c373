/*
 * Drives an ad slot from scene start to a final ready or failed state. StartRoutine decides when
 * to load, LoadRoutine ranks the providers through CollectProviders and then asks them one at a
 * time, suspending until the current one answers or is destroyed. Each answer comes back through a
 * shared record, and Finish is the common exit that sets the final state and raises the event.
 */
#include "monetization/slots/BillboardAd.h"

#include <memory>

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "monetization/analytics/Analytics.h"

namespace Zentor {

namespace {

// Accepts an empty reference, so a slot without a loading overlay or ad label needs no checks at
// the call sites.
void SetObjectActive(const engine::Ref<engine::Transform>& t, bool active) {
  if (engine::Transform* tr = t.get())
    if (engine::GameObject* go = tr->gameObject()) go->SetActive(active);
}

// What a provider's completion hands back to the waiting load routine. Shared, because the
// provider may answer after the billboard has gone.
struct ProviderAnswer {
  // Kept apart from `loaded` so that "no ad" can be told from "no answer yet".
  bool answered = false;
  bool loaded = false;
};

}  // namespace

void BillboardAd::Awake() {
  for (const auto& child : gameObject()->children())
    if (child->name() == kEditorOnly) child->SetActive(false);
  SetObjectActive(adLabelOverlay, false);
}

void BillboardAd::Start() { StartCoroutine(StartRoutine(), "StartRoutine"); }

engine::Routine BillboardAd::StartRoutine() {
  OnStart.Invoke();
  switch (showMode) {
    case ShowBillboard::Start: LoadBillboard(); break;
    case ShowBillboard::Manual: break;
    case ShowBillboard::Delay:
      // A delay of zero or less loads without suspending.
      if (delay > 0) co_await engine::WaitForSeconds(delay);
      LoadBillboard();
      break;
    case ShowBillboard::Distance: {
      engine::Ref<engine::Camera> camera(engine::Camera::main());
      // Without a main camera the routine ends and the slot stays idle; LoadBillboard can still
      // start it later.
      if (!camera) co_return;
      // The camera is looked up once and tested again each frame, since it may be destroyed during
      // the wait. With a distance of 50, loading starts at exactly 50 or nearer.
      while (camera && engine::Vector3::Distance(transform()->position(), camera->transform()->position()) > distance)
        co_await engine::NextFrame{};
      // The camera went away while waiting: there is nothing to come near any more.
      if (!camera) co_return;
      LoadBillboard();
      break;
    }
  }
}

void BillboardAd::LoadBillboard() { StartCoroutine(LoadRoutine(), "LoadRoutine"); }

std::string BillboardAd::StateName() const {
  switch (state_) {
    case LoadState::Idle: return "idle";
    case LoadState::Loading: return "loading";
    case LoadState::Ready: return "ready";
    case LoadState::Failed: return "failed";
  }
  return "idle";
}

// Rebuilds `providers` from the root's direct children. `cpms` is a parallel list, so both inserts
// must use the same index.
void BillboardAd::CollectProviders() {
  providers.clear();
  std::vector<int> cpms;
  engine::GameObject* root = rootProviders ? rootProviders->gameObject() : nullptr;
  if (!root) return;
  for (const auto& child : root->children()) {
    BillboardAdProvider* provider = child->GetComponent<BillboardAdProvider>();
    if (!provider) continue;
    const int cpm = provider->Init(this);
    // Only negative offers are dropped; a provider offering 0 still takes part, behind the higher
    // ones.
    if (cpm < 0) continue;
    // Before the first entry with a lower CPM: highest first, equal CPMs in child order.
    size_t at = 0;
    while (at < cpms.size() && cpms[at] >= cpm) ++at;
    // With offers 5 and 3 in the list, a new 5 gets index 1, giving 5, 5, 3.
    cpms.insert(cpms.begin() + static_cast<std::ptrdiff_t>(at), cpm);
    providers.insert(providers.begin() + static_cast<std::ptrdiff_t>(at), engine::Ref<BillboardAdProvider>(provider));
  }
}

engine::Routine BillboardAd::LoadRoutine() {
  // The once-only guard sits in the routine, so it covers the scene start and direct calls alike.
  // Nothing suspends between the test and the set, so two starts cannot both pass.
  if (_loadCalled) co_return;
  _loadCalled = true;
  state_ = LoadState::Loading;
  OnLoading.Invoke();
  SetObjectActive(loadingOverlay, true);

  if (placementTag.empty()) {
    engine::Log::Error("Billboard Placement not set");
    Finish(false);
    co_return;
  }

  // The providers' root: the first child named "Providers", else the last child; a billboard
  // without children has none, and so no provider.
  engine::GameObject* self = gameObject();
  engine::GameObject* root = nullptr;
  for (const auto& child : self->children())
    if (child->name() == kProvidersRoot) {
      root = child.get();
      break;
    }
  if (!root && self->childCount() > 0) root = self->GetChild(self->childCount() - 1);
  // Replaces any root assigned in the scene, even with an empty reference when there are no
  // children.
  rootProviders = engine::Ref<engine::Transform>(root ? root->transform() : nullptr);
  CollectProviders();

  bool loaded = false;
  // Iterates over a copy, because the loop suspends between providers and the public `providers`
  // list could change meanwhile.
  const std::vector<engine::Ref<BillboardAdProvider>> chain = providers;
  for (const auto& ref : chain) {
    BillboardAdProvider* provider = ref.get();
    if (!provider) continue;
    const std::string name = provider->GetProviderName();
    engine::Log::Info("Loading... " + name);
    auto answer = std::make_shared<ProviderAnswer>();
    engine::Ref<BillboardAd> billboard(this);
    // Captures everything by value, since the provider may keep the callback after this routine
    // has ended; the billboard reference is tested before it is written to.
    provider->LoadAd([answer, billboard, ref, name](bool ok) {
      if (answer->answered) return;  // a provider answers once; later answers are not news
      answer->answered = true;
      answer->loaded = ok;
      if (ok) {
        if (BillboardAd* b = billboard.get()) {
          b->loadedProvider_ = name;
          BillboardAdProvider* p = ref.get();
          // A provider that is already gone cannot be asked, so the label is then shown.
          b->requiresLabel_ = p ? p->RequiresAdLabel() : true;
        }
      }
      engine::Log::Info("... " + name + " Done [" + (ok ? "OK]" : "NoAd]"));
    });
    // A provider destroyed before it answered never will.
    auto answeredOrGone = [&answer, &ref] { return answer->answered || !ref; };
    // Capturing by reference works here because the routine's frame keeps both variables while it
    // is suspended. An answer given inside LoadAd already satisfies the condition.
    co_await engine::WaitUntil(answeredOrGone);
    // A refusal and a provider destroyed without answering both leave this false, so the next one
    // in the chain is asked.
    if (answer->loaded) {
      loaded = true;
      break;
    }
  }
  Finish(loaded);
}

// The state is set before the event is raised, so listeners that read StateName see the final
// value. On success the label depends on requiresLabel_, which the provider's callback has set by
// then.
void BillboardAd::Finish(bool loaded) {
  SetObjectActive(loadingOverlay, false);
  if (loaded) {
    state_ = LoadState::Ready;
    SetObjectActive(adLabelOverlay, requiresLabel_);
    OnAdReady.Invoke();
    Analytics::TrackAdImpression(loadedProvider_, kImpressionType, true, "");
  } else {
    state_ = LoadState::Failed;
    OnAdFailed.Invoke();
  }
}

// The private load state is not registered as a field; StateName and loadedProvider expose it as
// methods.
KIVRA_REGISTER_COMPONENT(BillboardAd, engine::Behaviour) {
  type.Field("showMode", &BillboardAd::showMode)
      .Field("delay", &BillboardAd::delay)
      .Field("distance", &BillboardAd::distance)
      .Field("placementTag", &BillboardAd::placementTag)
      .Field("staticObject", &BillboardAd::staticObject)
      .Field("allowVideo", &BillboardAd::allowVideo)
      .Field("allowInteraction", &BillboardAd::allowInteraction)
      .Field("loadingOverlay", &BillboardAd::loadingOverlay)
      .Field("adLabelOverlay", &BillboardAd::adLabelOverlay)
      .Field("OnStart", &BillboardAd::OnStart)
      .Field("OnLoading", &BillboardAd::OnLoading)
      .Field("OnAdReady", &BillboardAd::OnAdReady)
      .Field("OnAdFailed", &BillboardAd::OnAdFailed)
      .Field("adMixSnapToParent", &BillboardAd::adMixSnapToParent)
      .Field("adMixImage", &BillboardAd::adMixImage)
      .Field("adMixVideo", &BillboardAd::adMixVideo)
      .Field("enableAfterAlign", &BillboardAd::enableAfterAlign)
      .Field("rootProviders", &BillboardAd::rootProviders)
      .Field("providers", &BillboardAd::providers)
      .Field("_loadCalled", &BillboardAd::_loadCalled)
      .Method("LoadBillboard", &BillboardAd::LoadBillboard)
      .Method("EditorQuickAlign", &BillboardAd::EditorQuickAlign)
      .Method("EditorFinalize", &BillboardAd::EditorFinalize)
      .Method("GetAdMixPlacementReference", &BillboardAd::GetAdMixPlacementReference)
      .Method("StateName", &BillboardAd::StateName)
      .Method("loadedProvider", &BillboardAd::loadedProvider);
}

}  // namespace Zentor
