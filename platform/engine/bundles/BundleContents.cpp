/*
 * Finds an entry by its full, case-sensitive name with a linear scan.
 */
#include "engine/bundles/BundleContents.h"

namespace engine {

const BundleEntry* BundleContents::Find(const std::string& name) const {
  for (const BundleEntry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
