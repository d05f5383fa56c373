#pragma once
// The bad-word filter component: a scene object that masks bad words in names other users
// wrote (rides, parks). Its word lists are text assets of the app's resources, one entry per
// line (see WordMasker for the matching rules), read when it wakes or at its first use.
//
//   {"type": "BadWordManager", "wordLists": ["WordFilter/words"], "mask": "*"}

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "online/wordfilter/WordMasker.h"

namespace TRX::Online {

class BadWordManager : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultList = "WordFilter/words";

  std::vector<std::string> wordLists = {kDefaultList};
  std::string mask = WordMasker::kDefaultMask;

  void Awake() override;

  // The text with every bad word of every list masked.
  std::string ReplaceAll(const std::string& text);
  bool Contains(const std::string& text);
  // Reads the lists again (after changing wordLists or mask).
  void Reload();

  const WordMasker& masker() const { return masker_; }

 private:
  void EnsureLoaded();

  WordMasker masker_;
  bool loaded_ = false;
};

}  // namespace TRX::Online
