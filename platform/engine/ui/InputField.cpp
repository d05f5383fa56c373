/*
 * Keeps a field's text, its label and its focus in step. Text set by code passes through Sanitise;
 * text entered by the user passes through Validate first. Both end in Set, which stores the
 * result, refreshes the label and may notify. Focus is a flag that guards onEndEdit, so the event
 * is raised only when an edit was open.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/util/AsciiText.h"

namespace engine {

namespace {

// Byte length of the UTF-8 sequence that starts with `lead`; stray continuation bytes count as one.
size_t SequenceLength(unsigned char lead) {
  // Tested from the highest lead byte down, as each test is only a lower bound: 0xE2 gives 3, 0xC3
  // gives 2.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Calls f(pos, len) for each character (code point) of a UTF-8 string.
template <class F>
void ForEachCharacter(const std::string& s, F&& f) {
  for (size_t i = 0; i < s.size();) {
    size_t len = SequenceLength(static_cast<unsigned char>(s[i]));
    // A sequence cut off by the end of the string is shortened, so the callback never gets a range
    // past the end.
    if (i + len > s.size()) len = s.size() - i;
    if (!f(i, len)) return;
    i += len;
  }
}

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  ForEachCharacter(s, [&n](size_t, size_t) {
    ++n;
    return true;
  });
  return n;
}

// Cuts on a character boundary. For "aéb" and a count of 2, characters start at bytes 0, 1 and 3;
// the third start sets the end to 3, giving "aé".
std::string FirstCharacters(const std::string& s, size_t count) {
  size_t end = s.size();
  size_t n = 0;
  ForEachCharacter(s, [&](size_t pos, size_t) {
    if (n == count) {
      end = pos;
      return false;
    }
    ++n;
    return true;
  });
  return s.substr(0, end);
}

using engine::AsciiText;

}  // namespace

std::string InputField::Sanitise(const std::string& value) const {
  std::string out;
  out.reserve(value.size());
  const bool singleLine = lineType == InputLineType::SingleLine;
  for (char c : value) {
    if (c == '\0') continue;
    if (singleLine && (c == '\n' || c == '\r' || c == '\t')) continue;
    out.push_back(c);
  }
  // The limit is applied after the unwanted characters are dropped, so they do not use it up: a
  // line break between "a" and "bc" with a limit of 2 leaves "ab" in a single-line field.
  if (characterLimit_ > 0 && CharacterCount(out) > static_cast<size_t>(characterLimit_))
    out = FirstCharacters(out, static_cast<size_t>(characterLimit_));
  return out;
}

// Filters by content type and skips what does not fit instead of rejecting the whole entry. As a
// decimal, "1.2.3" becomes "1.23"; as an integer, "-1-2" becomes "-12", since a minus counts only
// while nothing has been accepted.
std::string InputField::Validate(const std::string& value) const {
  enum class Rule { None, Integer, Decimal, Alphanumeric };
  Rule rule = Rule::None;
  switch (contentType) {
    case InputContentType::IntegerNumber:
    case InputContentType::Pin: rule = Rule::Integer; break;
    case InputContentType::DecimalNumber: rule = Rule::Decimal; break;
    case InputContentType::Alphanumeric: rule = Rule::Alphanumeric; break;
    default: break;
  }
  if (rule == Rule::None) return value;
  // Characters are taken one by one, as if typed at the end of what was accepted so far.
  std::string out;
  for (char c : value) {
    bool ok = false;
    switch (rule) {
      case Rule::Integer: ok = AsciiText::IsDigit(c) || (c == '-' && out.empty()); break;
      case Rule::Decimal:
        ok = AsciiText::IsDigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
        break;
      case Rule::Alphanumeric: ok = AsciiText::IsLetterOrDigit(c); break;
      case Rule::None: ok = true; break;
    }
    if (ok) out.push_back(c);
  }
  return out;
}

void InputField::Set(const std::string& value, bool sendCallback) {
  std::string next = Sanitise(value);
  // The comparison uses the cleaned text, so a value that differs only in dropped characters
  // neither refreshes the label nor notifies.
  if (next == text_) return;
  text_ = std::move(next);
  // The label is refreshed before the event, so listeners find the text and its display in
  // agreement.
  UpdateLabel();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Text already cut is not kept, so raising the limit later does not bring it back.
  std::string next = Sanitise(text_);
  if (next != text_) {
    text_ = std::move(next);
    UpdateLabel();
  }
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  isFocused_ = true;
}

void InputField::DeactivateInputField() {
  if (!isFocused_) return;
  // Cleared before the event, so a listener that ends the edit again stops at the check above and
  // the event is not repeated.
  isFocused_ = false;
  onEndEdit.Invoke(text_);
}

bool InputField::SubmitText(const std::string& entry) {
  if (!IsActive() || !IsInteractable() || readOnly) return false;
  // Focus is needed for DeactivateInputField to raise onEndEdit, which happens even when the entry
  // leaves the text unchanged.
  isFocused_ = true;
  Set(Validate(entry), true);
  DeactivateInputField();
  return true;
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) {
    const bool masked = contentType == InputContentType::Password || contentType == InputContentType::Pin;
    // One asterisk per character, not per byte: "é1" takes three bytes but shows two asterisks.
    label->text = masked ? std::string(CharacterCount(text_), '*') : text_;
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (shouldActivateOnSelect) ActivateInputField();
}

void InputField::OnDeselect() {
  // The edit ends first, so onEndEdit is raised before the base class handles the deselection.
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // The content type and the label references are plain fields whose changes do not refresh the
  // label, so it is brought up to date here.
  UpdateLabel();
}

void InputField::OnDisable() {
  // A disabled field must not stay focused, so an open edit ends here and raises onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::DescribeType(TypeBuilder<InputField>& type) {
  // The limit before the text, so that a document written back truncates the same way.
  type.Field("contentType", &InputField::contentType)
      .Field("lineType", &InputField::lineType)
      .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
      .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Field("placeholder", &InputField::placeholder)
      .Field("textComponent", &InputField::textComponent)
      .Field("readOnly", &InputField::readOnly)
      .Field("shouldActivateOnSelect", &InputField::shouldActivateOnSelect)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText)
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("SubmitText", &InputField::SubmitText)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

KIVRA_REGISTER_COMPONENT(InputField, engine::Selectable) { InputField::DescribeType(type); }

}  // namespace engine
