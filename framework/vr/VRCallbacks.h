#pragma once
// The callbacks of a stereo switch: succeeded gets the camera that now renders (which may be
// none), failed gets the reason. Either may be absent.

#include <functional>
#include <string>

namespace engine {
class Camera;
}

namespace Zentor {

using VRSucceeded = std::function<void(engine::Camera*)>;
using VRFailed = std::function<void(const std::string&)>;

}  // namespace Zentor
