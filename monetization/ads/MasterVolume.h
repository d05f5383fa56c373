#pragma once
// The app's master audio volume (0 to 1), which ad providers lower while an ad plays and
// restore afterwards. The engine stand-in has no audio output yet, so the value is kept here,
// per process.

namespace Zentor {

class MasterVolume {
 public:
  MasterVolume() = delete;

  static float Get();
  // Clamped to [0, 1]; a value that is not a number is ignored.
  static void Set(float volume);
};

}  // namespace Zentor
