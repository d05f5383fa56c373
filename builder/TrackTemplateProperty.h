#pragma once
// One slider of a template instance: which property, whether it is shown only while the
// instance is a preview, its label and its default (0.5). A fresh list is made on every
// request; the values live on the instance.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace TRX {

class TrackTemplateInstance;

struct TrackTemplateProperty {
  engine::Ref<TrackTemplateInstance> instance;
  std::string id;
  bool previewMode = false;
  std::string displayName;
  float defaultValue = 0.5f;
};

using TrackTemplateProperties = std::vector<std::shared_ptr<TrackTemplateProperty>>;

}  // namespace TRX
