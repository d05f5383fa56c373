/*
 * Writes a bound value into the target's text component, or sends it as a message when the target
 * has none. The three overloads follow the same path and differ in how they make the text and in
 * the message name. A target with a text gets no message, so other receivers on that object are
 * not told.
 */
#include "framework/bindings/BindingUtil.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Text.h"

namespace Zentor {

namespace {

engine::Text* TextOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Text>() : nullptr; }

}  // namespace

std::string BindingUtil::FloatText(float value) {
  // These cases come first because std::to_chars would write "nan" and "inf" instead of the texts
  // used here.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void BindingUtil::UpdateBindValue(float value, engine::GameObject* bindWith) {
  if (!bindWith) return;
  if (engine::Text* text = TextOf(bindWith))
    text->text = FloatText(value);
  else
    bindWith->SendMessage("UpdateFloatBindValue", engine::Value(value),
                          engine::SendMessageOptions::DontRequireReceiver);
}

void BindingUtil::UpdateBindValue(int value, engine::GameObject* bindWith) {
  if (!bindWith) return;
  if (engine::Text* text = TextOf(bindWith))
    text->text = std::to_string(value);
  else
    bindWith->SendMessage("UpdateIntBindValue", engine::Value(value), engine::SendMessageOptions::DontRequireReceiver);
}

void BindingUtil::UpdateBindValue(const std::string& value, engine::GameObject* bindWith) {
  if (!bindWith) return;
  if (engine::Text* text = TextOf(bindWith))
    text->text = value;
  else
    bindWith->SendMessage("UpdateStringBindValue", engine::Value(value),
                          engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace Zentor
