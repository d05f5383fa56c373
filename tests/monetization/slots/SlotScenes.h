#pragma once
// Scene documents for the ad-slot tests: billboards with their overlays and provider children,
// built as JSON so each test states only what it changes.

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace kivra::test::slots {

// A child carrying a scripted provider that offers `cpm` (through its settings) and answers
// after `frames` frames (negative: never), with an ad when `fills`.
inline engine::Json Provider(const std::string& name, int cpm, bool fills = false, int frames = 0) {
  return {{"name", name},
          {"components",
           {{{"type", "ScriptedBillboardProvider"},
             {"providerName", name},
             {"defaultCpm", cpm},
             {"fills", fills},
             {"answerFrames", frames}}}}};
}

// A child carrying a component of that type and nothing else.
inline engine::Json Carrying(const std::string& name, const std::string& type) {
  return {{"name", name}, {"components", {{{"type", type}}}}};
}

// A root billboard "Board" with the fields given, a loading overlay child "Loading" (inactive),
// an ad label "Label" and a "Providers" child holding `providers`.
inline engine::Json Board(engine::Json fields, const std::vector<engine::Json>& providers) {
  engine::Json component = {
      {"type", "BillboardAd"}, {"loadingOverlay", "Board/Loading"}, {"adLabelOverlay", "Board/Label"}};
  for (auto it = fields.begin(); it != fields.end(); ++it) component[it.key()] = it.value();
  engine::Json list = engine::Json::array();
  for (const auto& p : providers) list.push_back(p);
  return {
      {"name", "Board"},
      {"components", {component}},
      {"children",
       {{{"name", "Loading"}, {"active", false}}, {{"name", "Label"}}, {{"name", "Providers"}, {"children", list}}}}};
}

inline std::string Scene(const std::vector<engine::Json>& objects) {
  engine::Json list = engine::Json::array();
  for (const auto& o : objects) list.push_back(o);
  return engine::Json{{"objects", list}}.dump();
}

}  // namespace kivra::test::slots
