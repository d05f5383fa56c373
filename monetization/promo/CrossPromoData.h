#pragma once
// The cross-promotion feed. For now the feed has no sources: InitCrossPromos loads nothing,
// counts the call and reports 0 entries.

#include <functional>

namespace Zentor {

class CrossPromoData {
 public:
  CrossPromoData() = delete;

  static void InitCrossPromos(std::function<void(int)> completed);
  static int initCount();
};

}  // namespace Zentor
