#pragma once
// The viewer kit's in-viewer GUI, which draws over both eyes of one controller.

namespace services {

class StereoViewerController;

class StereoViewerGui {
 public:
  StereoViewerGui() = delete;
  static void SetController(StereoViewerController* controller);
  // None until one was handed over, or once it is gone.
  static StereoViewerController* controller();
};

}  // namespace services
