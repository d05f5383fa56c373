#pragma once
// What a bundle file holds once it has been read and checked: its id and its entries, each with
// its bytes. Immutable; shared by the loaded bundle made from it.

#include <string>
#include <vector>

#include "engine/bundles/BundleFormat.h"

namespace engine {

struct BundleEntry {
  std::string name;  // "scenes/ride.json"
  BundleEntryKind kind = BundleEntryKind::Resource;
  std::string data;
  std::string sha256;
};

class BundleContents {
 public:
  BundleContents(std::string id, std::vector<BundleEntry> entries) : id_(std::move(id)), entries_(std::move(entries)) {}

  const std::string& id() const { return id_; }
  const std::vector<BundleEntry>& entries() const { return entries_; }
  // The entry of that name, or null.
  const BundleEntry* Find(const std::string& name) const;

 private:
  std::string id_;
  std::vector<BundleEntry> entries_;
};

}  // namespace engine
