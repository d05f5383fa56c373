/*
 * Shows one promoted app on a tile and reports its impression and click. OnInit asks
 * CrossPromoData for an entry, whose answer starts TileRoutine; that fills in the labels and leads
 * to PictureRoutine, which takes the picture from the cache, downloads it or waits for another
 * tile's download. Tiles share the cache and the download marks, so a feed picture is normally
 * fetched once. Close cancels all of this, and a session number keeps late answers from reaching a
 * tile that has moved on.
 */
#include "monetization/promo/CrossPromoTile.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/ImageHeader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRSystem.h"
#include "monetization/analytics/Analytics.h"
#include "monetization/promo/CrossPromoData.h"
#include "monetization/promo/CrossPromoLinks.h"
#include "monetization/promo/UITileAd.h"

namespace Zentor {

namespace {

struct SharedPictures {
  std::map<std::string, engine::Ref<engine::Sprite>> cache;
  // The presence of an address is the mark that a tile is fetching it; the bool is not read.
  std::map<std::string, bool> downloading;
};

SharedPictures& Pictures() { return engine::Static<SharedPictures>(); }

double RealNow() { return engine::Engine::Current().time().realtimeSinceStartup; }

}  // namespace

std::map<std::string, engine::Ref<engine::Sprite>>& CrossPromoTile::spriteCache() { return Pictures().cache; }

std::map<std::string, bool>& CrossPromoTile::spriteDownloading() { return Pictures().downloading; }

// The same answer for any tile: negative on a TV, positive elsewhere.
float CrossPromoTile::OnGetCpmIndication(UITileAd*) {
  return Settings::GetDeviceType() == DeviceType::TV ? -1.0f : 1.0f;
}

// The tile and the session are stored before the request because LoadCrossPromo can call back
// before it returns.
void CrossPromoTile::OnInit(UITileAd* tile) {
  _tile = engine::Ref<UITileAd>(tile);
  // Both OnInit and Close raise the number. If this load carries 4 and Close makes it 5, an answer
  // that arrives later no longer matches and is dropped.
  const int session = ++session_;
  engine::Ref<CrossPromoTile> self(this);
  CrossPromoData::LoadCrossPromo(
      [self, session](const CrossPromoEntry& entry) {
        CrossPromoTile* me = self.get();
        if (!me || me->session_ != session) return;
        engine::Log::Info("ON GOT CP");
        me->cpEntry = entry;
        me->hasEntry = true;
        if (UITileAd* t = me->_tile.get()) t->SetVisibility(true);
        me->StartCoroutine(me->TileRoutine());
      },
      [self, session](const std::string&) {
        CrossPromoTile* me = self.get();
        if (!me || me->session_ != session) return;
        engine::Log::Info("ON *NO* CP");
        if (UITileAd* t = me->_tile.get()) {
          t->SetVisibility(false);
          t->TriggerFailed();
        }
      });
}

// The first two children of the tile's object are hidden when title or hint is empty. An entry
// without a picture address ends as failed.
engine::Routine CrossPromoTile::TileRoutine() {
  UITileAd* tile = _tile.get();
  if (!tile) co_return;
  if (engine::Text* title = tile->txtTitle.get()) title->text = cpEntry.title;
  url = cpEntry.linkURL;
  customer = cpEntry.customer;
  engine::GameObject* go = tile->gameObject();
  if (cpEntry.title.empty() && go->childCount() > 0) go->GetChild(0)->SetActive(false);
  if (cpEntry.hint.empty() && go->childCount() > 1) go->GetChild(1)->SetActive(false);
  if (cpEntry.tileURL.empty()) {
    tile->TriggerFailed();
    co_return;
  }
  co_await PictureRoutine();
}

// Only a cached entry that still holds a sprite counts as a hit.
engine::Routine CrossPromoTile::PictureRoutine() {
  spriteURL = cpEntry.tileURL;
  auto& cache = spriteCache();
  if (auto it = cache.find(spriteURL); it != cache.end() && it->second) {
    ShowPicture(it->second.get());
    Impression();
    co_await engine::NextFrame{};
    co_return;
  }
  // A real-time picture is not cached, so waiting for another tile to deliver it would be in vain;
  // such an entry downloads its own.
  if (!spriteDownloading().count(spriteURL) || cpEntry.isRealtime)
    co_await DownloadPicture();
  else
    co_await WaitForSharedPicture();
}

engine::Routine CrossPromoTile::DownloadPicture() {
  if (!CrossPromoLinks::IsAllowedPicture(spriteURL)) {
    Fail(true);
    co_return;
  }
  // True only if this tile set the mark. A real-time download may find another tile's mark there
  // and must not remove it.
  ownsMark_ = spriteDownloading().emplace(spriteURL, true).second;
  _www = engine::WebRequest::Get(spriteURL);
  _www->SetTimeout(kDownloadTimeout);
  _www->SetMaxResponseBytes(engine::ImageHeader::kMaxBytes);
  // A second owner keeps the request alive over the wait, even if _www is reset.
  const std::shared_ptr<engine::WebRequest> request = _www;
  co_await engine::WaitFor(request->Send());
  engine::Sprite* sprite = nullptr;
  std::string error;
  if (request->result() == engine::WebRequest::Result::Success) {
    if (engine::Texture2D* texture = engine::ImageHeader::LoadTexture(request->data(), spriteURL, &error)) {
      sprite = engine::Sprite::Create(texture, CropRect(texture->width, texture->height));
      if (sprite) sprite->SetName(spriteURL);
    }
  }
  if (sprite) {
    if (!cpEntry.isRealtime) spriteCache()[spriteURL] = engine::Ref<engine::Sprite>(sprite);
    ClearOwnMark();
    ShowPicture(sprite);
    Impression();
  } else {
    // Also needed on failure: a missing mark without a cached picture tells waiting tiles to give
    // up.
    ClearOwnMark();
    Fail(true);
  }
  _www.reset();
  co_await engine::NextFrame{};
}

engine::Routine CrossPromoTile::WaitForSharedPicture() {
  // Real time, so a paused or slowed game clock does not stretch the wait.
  const double deadline = RealNow() + kMaxWaitSeconds;
  // A copy, so the wait keeps to its address if spriteURL changes meanwhile.
  const std::string address = spriteURL;
  while (true) {
    co_await engine::WaitForSecondsRealtime(kPollSeconds);
    auto& cache = spriteCache();
    if (auto it = cache.find(address); it != cache.end() && it->second) {
      spriteDownloading().erase(address);
      ShowPicture(it->second.get());
      Impression();
      co_await engine::NextFrame{};
      co_return;
    }
    // The download ended without a picture (or was cancelled), or takes too long.
    if (!spriteDownloading().count(address) || RealNow() + 1e-9 >= deadline) {
      // Logs nothing here, as the downloading tile logs its own failure.
      Fail(false);
      co_return;
    }
  }
}

// The sprite must not be null. Without a tile or an Image only spriteRect is updated.
void CrossPromoTile::ShowPicture(engine::Sprite* sprite) {
  spriteRect = sprite->rect;
  if (UITileAd* tile = _tile.get())
    if (engine::Image* image = tile->gameObject()->GetComponent<engine::Image>())
      image->sprite = engine::Ref<engine::Sprite>(sprite);
}

// Called after the picture is set, so an entry whose picture fails is not counted as seen.
void CrossPromoTile::Impression() {
  Analytics::TrackAdImpression(kProvider, kImpressionType, !cpEntry.customer.empty(), cpEntry.customer);
  CrossPromoData::TrackImpression(cpEntry);
  if (UITileAd* tile = _tile.get()) tile->TriggerLoaded();
}

void CrossPromoTile::Fail(bool logDownloadError) {
  if (UITileAd* tile = _tile.get()) tile->TriggerFailed();
  if (logDownloadError) engine::Log::Error("zentor failed to load cross promo image");
}

// Does nothing unless this tile set the mark, so it can be called on any path.
void CrossPromoTile::ClearOwnMark() {
  if (ownsMark_) spriteDownloading().erase(spriteURL);
  ownsMark_ = false;
}

// Cuts the picture to a 3:2 centre part. A 200 by 100 picture has the ratio 2, keeps a width of
// 150 and starts at x 25. A 100 by 100 picture keeps a height of about 66.67 and starts at y 17,
// since the height is truncated to 66 for the offset.
engine::Rect CrossPromoTile::CropRect(int width, int height) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const float a = w / h;
  if (a > 1.5f) {
    const float W = w / a * 1.5f;
    const int x = (width - static_cast<int>(W)) / 2;
    return {static_cast<float>(x), 0.0f, W, h};
  }
  if (a < 1.5f) {
    const float H = h * 0.6666667f * a;
    const int y = (height - static_cast<int>(H)) / 2;
    return {0.0f, static_cast<float>(y), w, H};
  }
  return {0.0f, 0.0f, w, h};
}

// Tested on each update because VR may be switched on after the tile was shown. Feed entries have
// allowVR set by AddData and leave at once.
void CrossPromoTile::OnUpdate() {
  if (!hasEntry || cpEntry.allowVR) return;
  UITileAd* tile = _tile.get();
  if (!tile || !tile->imgTile || !tile->imgTile->enabled()) return;
  VRSystem* vr = ZtApi::VR();
  if (vr && vr->IsVREnabled()) tile->SetVisibility(false);
}

// The session is raised first, so an answer still under way is ignored.
void CrossPromoTile::Close() {
  ++session_;
  StopAllCoroutines();
  if (_www) {
    // The stopped coroutine can no longer remove its mark. Left behind, it would make other tiles
    // wait for a download that has ended.
    ClearOwnMark();
    _www->Abort();
    _www.reset();
  }
  ownsMark_ = false;
  cpEntry = CrossPromoEntry();
  hasEntry = false;
  url.clear();
  customer.clear();
}

void CrossPromoTile::OnClick() {
  // Empty before an entry has arrived and after Close, so such clicks are neither counted nor
  // opened.
  if (url.empty()) return;
  engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
  Analytics::TrackEvent("zt.click-tile", {{"provider", kProvider},
                                          {"customer", customer},
                                          {"scene", scene ? scene->name() : std::string()},
                                          {"scene-number", scene ? scene->buildIndex() : -1}});
  // Reported before the link opens, since opening may send the app to the background.
  CrossPromoData::TrackClick(cpEntry);
  CrossPromoData::OpenCrossPromo(url, customer);
}

// Makes the entry's data, Close and OnClick reachable by name; the session, the request and the
// mark's ownership stay out.
KIVRA_REGISTER_COMPONENT(CrossPromoTile, TileAdProvider) {
  type.Field("cpEntry", &CrossPromoTile::cpEntry)
      .Field("url", &CrossPromoTile::url)
      .Field("customer", &CrossPromoTile::customer)
      .Field("spriteURL", &CrossPromoTile::spriteURL)
      .Field("spriteRect", &CrossPromoTile::spriteRect)
      .Field("hasEntry", &CrossPromoTile::hasEntry)
      .Field("_tile", &CrossPromoTile::_tile)
      .Method("Close", &CrossPromoTile::Close)
      .Method("OnClick", &CrossPromoTile::OnClick);
}

}  // namespace Zentor
