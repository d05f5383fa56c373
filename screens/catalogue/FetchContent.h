#pragma once
// The controller of the start scene "fetch-content". When the scene starts it reports where
// the app was installed from, starts the backend sign-in (which then refreshes the content
// licences, caches the start-up ads and preloads the top rides, without being waited for),
// runs the device's performance test, reads the ride-video channel catalogue and loads the
// menu of the current mode: "channels-vr" in VR, else "menu". A catalogue that cannot be read
// leads to "fetch-failed".
//
// Every wait is in real time, so a time scale of 0 holds nothing up. The catalogue, the online
// settings text it is read from and the last error code are kept for the process.
//
// The catalogue's source is the online settings text when there is one, else the built-in
// text resource named by the setting "file_rides" ("cinema"). An online text that is no
// document or has no "channels" element fails the read; the next read in this process (the
// retry of "fetch-failed") goes to the built-in catalogue instead of failing the same way.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "screens/catalogue/ChannelInfo.h"

class FetchContent : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "fetch-content";
  static constexpr const char* kFailedScene = "fetch-failed";
  static constexpr const char* kMenuScene = "menu";
  static constexpr const char* kVRMenuScene = "channels-vr";
  static constexpr const char* kCatalogueErrorCode = "-10";
  static constexpr const char* kCatalogueSetting = "file_rides";
  static constexpr const char* kDefaultCatalogue = "cinema";
  // The least wait after the test starts, in seconds; a longer test is waited for with a margin.
  static constexpr float kMinTestWait = 4.0f;
  static constexpr float kTestMargin = 0.5f;

  // ---- Kept for the process ----
  // The channels read so far, in document order; each read appends what it keeps.
  static std::vector<ChannelInfo>& channels();
  // The whole online settings text, "" until it has been read.
  static std::string& overrideChannelData();
  // "-10" once a catalogue read failed.
  static std::string& errorCode();

  // Reads the catalogue into `channels`, then goes on to the next scene (onComplete). False,
  // with nothing added, when the catalogue cannot be read.
  bool DownloadCinemaData();
  // "fetch-content-complete", then the next scene.
  void onComplete();
  // "fetch-content-failed", then "fetch-failed".
  void onError();
  // "channels-vr" in VR; the launch ride when there is one; else "menu".
  void CheckForAppUpdateOrContinueToMenu();
  // At the end of this frame, starts loading the scene asynchronously.
  engine::Routine DoneToScene(std::string sceneName);

  void Start() override;

 private:
  engine::Routine Run();
  static void StartSignInChain();
  static void ReportInstaller();
  // The catalogue read itself; false with the reason in `error`.
  static bool ReadCatalogue(std::string& error);
};
