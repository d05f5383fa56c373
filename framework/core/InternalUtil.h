#pragma once
// The object on which static facades run their routines: the framework object, or a kept
// "[zt-runtime]" object when there is none.

namespace engine {
class Behaviour;
}

namespace Zentor::Internal {

class InternalUtil {
 public:
  static constexpr const char* kRuntimeObject = "[zt-runtime]";

  InternalUtil() = delete;

  // The cached host; else the framework object's component; else a new "[zt-runtime]" object.
  static engine::Behaviour* GetRuntimeBehaviour();
};

}  // namespace Zentor::Internal
