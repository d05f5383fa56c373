#pragma once
// The builder scene's bundle downloads, one request at a time: every bundle a saved ride needs
// before it is rebuilt, or one bundle when the user picks a scenery or a prop. It answers its
// caller with true or false and keeps the running load's progress handle for a bar to poll.
//
// This is the part the builder session needs: it loads without asking first and shows no
// panels (the question over a mobile connection, the progress and error panels come with the
// builder's download screen). When it is destroyed (the builder scene ends) it cancels its
// running list load and unloads every bundle; answers that arrive later are dropped.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "builder/PersistentData.h"
#include "builder/scenery/SceneryAssetLoader.h"
#include "engine/core/Behaviour.h"
#include "framework/bundles/Progress.h"

namespace TRX {

class AggregatedProgress;

class AssetDownloadManager : public engine::Behaviour {
 public:
  using Answer = std::function<void(bool)>;

  // The last failure text; "" when a request starts.
  std::string error;
  bool _loading = false;
  bool _wasStarted = false;

  void OnDestroy() override;

  // Ignored (no answer) while a request runs.
  void DownloadRequiredAssets(PersistentData ride, Answer done);
  void DownloadAdditional(const std::string& bundle, Answer done);
  // The ride needs at least one bundle and not all of them are cached.
  bool WillDownloadOnline(const PersistentData& ride) const;
  bool IsReadyToRide() const { return _wasStarted && !_loading; }
  bool IsLoading() const { return _loading; }
  float GetOverallProgress() const;

 private:
  // False (the call is dropped) while a request runs.
  bool BeginRequest();
  // The load's answers, holding only a weak handle on this manager.
  std::pair<SceneryAssetLoader::Done, SceneryAssetLoader::Failed> AnswersFor(Answer done);
  void Finish(bool ok, const Answer& done);

  std::shared_ptr<ZT::AssetBundles::API::Progress> _progress;
  std::shared_ptr<AggregatedProgress> _list;
};

}  // namespace TRX
