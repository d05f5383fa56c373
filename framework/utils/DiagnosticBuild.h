#pragma once
// Whether this is a diagnostic build: one whose build profile is a development profile
// (`devMode`). The on-screen log console and the download-speed probe work only there.

namespace Zentor {

class DiagnosticBuild {
 public:
  DiagnosticBuild() = delete;

  // False while the settings object or the build profile does not exist.
  static bool IsEnabled();
};

}  // namespace Zentor
