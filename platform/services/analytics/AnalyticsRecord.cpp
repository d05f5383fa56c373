/*
 * Turns a record into a JSON object, with the parameters of an event passing one by one through
 * ParameterJson in their stored order.
 */
#include "services/analytics/AnalyticsRecord.h"

namespace services {

namespace {

// The type is written beside the value, so a reader can tell integer 3 from double 3.0.
engine::Json ParameterJson(const AnalyticsParameter& p) {
  engine::Json j = engine::Json::object();
  j["name"] = p.name;
  if (const auto* i = std::get_if<int64_t>(&p.value)) {
    j["type"] = "integer";
    j["value"] = *i;
  } else if (const auto* d = std::get_if<double>(&p.value)) {
    j["type"] = "double";
    j["value"] = *d;  // NaN and infinities are written as null
  } else {
    j["type"] = "text";
    // A variant holding anything else would make std::get throw here.
    j["value"] = std::get<std::string>(p.value);
  }
  return j;
}

}  // namespace

engine::Json AnalyticsRecord::ToJson() const {
  engine::Json j = engine::Json::object();
  j["time"] = time;
  j["kind"] = isEvent() ? "event" : "userProperty";
  j["name"] = name;
  if (isEvent()) {
    engine::Json params = engine::Json::array();
    for (const auto& p : parameters) params.push_back(ParameterJson(p));
    j["parameters"] = std::move(params);
  } else {
    j["value"] = value;
  }
  if (!problem.empty()) j["problem"] = problem;
  return j;
}

}  // namespace services
