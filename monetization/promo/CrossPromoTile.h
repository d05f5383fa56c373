#pragma once
// The tile-ad provider of the cross-promotion feed: it takes an entry from CrossPromoData for
// its tile, sets the title, downloads the picture (PNG or JPEG, its size read from the header),
// crops it to a 3:2 landscape shape, and reports the impression; a click reports it and opens
// the entry's link. Pictures are shared by every tile of the process through a cache keyed by
// address, and a download mark per address makes one download serve every tile that waits for
// the same picture. Real-time entries always download and are never cached.
//
// The download that set a mark clears it when it ends, whether it succeeded or failed, or when
// its tile closes. A tile waiting for another tile's download shows the picture once it is in the
// cache; when the mark goes without a picture, or after kMaxWaitSeconds of real time, it reports
// failure instead of waiting on.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/resources/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/web/WebRequest.h"
#include "monetization/promo/CrossPromoEntry.h"
#include "monetization/promo/TileAdProvider.h"

namespace Zentor {

class UITileAd;

class CrossPromoTile : public TileAdProvider {
 public:
  static constexpr const char* kProvider = "crosspromo";
  static constexpr int kImpressionType = 5;
  static constexpr double kPollSeconds = 0.1;
  static constexpr double kMaxWaitSeconds = 10.0;
  // Seconds one picture download may take.
  static constexpr double kDownloadTimeout = 10.0;

  CrossPromoEntry cpEntry;
  bool hasEntry = false;
  std::string url;
  std::string customer;
  std::string spriteURL;
  // The part of the picture shown (the crop), once it is shown.
  engine::Rect spriteRect;
  std::shared_ptr<engine::WebRequest> _www;
  engine::Ref<UITileAd> _tile;

  float OnGetCpmIndication(UITileAd* tile) override;
  void OnInit(UITileAd* tile) override;
  void OnUpdate() override;
  void OnClose() override { Close(); }
  void OnClick() override;
  void Close();

  // The part of a w x h picture shown on a tile: the centred 3:2 rectangle, computed in floats
  // with whole-pixel offsets.
  static engine::Rect CropRect(int width, int height);

  // ---- The process's shared pictures ----
  static std::map<std::string, engine::Ref<engine::Sprite>>& spriteCache();
  static std::map<std::string, bool>& spriteDownloading();

 private:
  engine::Routine TileRoutine();
  engine::Routine PictureRoutine();
  engine::Routine DownloadPicture();
  engine::Routine WaitForSharedPicture();
  void ShowPicture(engine::Sprite* sprite);
  void Impression();
  void Fail(bool logDownloadError);
  void ClearOwnMark();

  // Tells an answer of the feed meant for an earlier OnInit from the current one.
  int session_ = 0;
  // This tile's download set the mark of spriteURL.
  bool ownsMark_ = false;
};

}  // namespace Zentor
