#pragma once
// Frame-rate readouts of the running engine, from the frames' unscaled durations: the rate of
// the last frame, and the average over the frames of the last second of real time (counted
// from the first reading on). A frame of zero duration gives no rate: the readouts are 0
// then, never infinite.

namespace engine {

class FrameRate {
 public:
  FrameRate() = delete;

  // 1 / the last frame's unscaled duration; 0 when it took no time.
  static double Current();
  // Frames per second over the last second of real time, as far as it has been watched;
  // 0 before a frame has been watched.
  static double Average();
  // Frames watched since the first reading.
  static long long watchedFrames();
};

}  // namespace engine
