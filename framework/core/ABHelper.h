#pragma once
// The user's A/B group: chosen once, at the first launch, from the setting "zt_ab" (groups
// separated by ';') and kept under "[zentor].ab"; "" when the user has none.

#include <string>

namespace Zentor {

class ABHelper {
 public:
  static constexpr const char* kStoredKey = "[zentor].ab";
  static constexpr const char* kSetting = "zt_ab";

  ABHelper() = delete;

  static void Init();
  static std::string GetABId();
};

}  // namespace Zentor
