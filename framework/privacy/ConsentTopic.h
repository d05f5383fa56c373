#pragma once
// One consent topic of the consent manager's scene data.

#include <string>

#include "engine/core/Codec.h"

namespace ZT::Privacy::Behaviours {

struct ConsentTopic {
  std::string topicId;
  bool required = false;
  std::string title;
  std::string description;

  // Stores the user's answer for this topic.
  void OnConsent(bool set) const;
  // The topic's stored consent is given.
  bool IsSet() const;

  static void Describe(engine::StructBuilder<ConsentTopic>& b) {
    b.Field("topicId", &ConsentTopic::topicId)
        .Field("required", &ConsentTopic::required)
        .Field("title", &ConsentTopic::title)
        .Field("description", &ConsentTopic::description);
  }
};

}  // namespace ZT::Privacy::Behaviours
