#pragma once
// A text entry box. The text is kept here and shown by textComponent (as asterisks for
// passwords and PINs); the placeholder is enabled while the text is empty.
//
// Setting the text truncates it to characterLimit (when above 0), drops line breaks and tabs
// from a single-line field, and raises onValueChanged(string) when it changed. The user's
// entry (SubmitText) also drops the characters the content type does not accept, then ends
// the edit, which raises onEndEdit with the text. Integer and decimal numbers, PINs and
// alphanumeric text are checked; the other content types accept any character.

#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;
template <class T>
class TypeBuilder;

enum class InputContentType {
  Standard = 0,
  Autocorrected = 1,
  IntegerNumber = 2,
  DecimalNumber = 3,
  Alphanumeric = 4,
  Name = 5,
  EmailAddress = 6,
  Password = 7,
  Pin = 8,
  Custom = 9,
};
KIVRA_ENUM_NAMES(InputContentType, {"Standard", InputContentType::Standard},
                 {"Autocorrected", InputContentType::Autocorrected}, {"IntegerNumber", InputContentType::IntegerNumber},
                 {"DecimalNumber", InputContentType::DecimalNumber}, {"Alphanumeric", InputContentType::Alphanumeric},
                 {"Name", InputContentType::Name}, {"EmailAddress", InputContentType::EmailAddress},
                 {"Password", InputContentType::Password}, {"Pin", InputContentType::Pin},
                 {"Custom", InputContentType::Custom})

enum class InputLineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
KIVRA_ENUM_NAMES(InputLineType, {"SingleLine", InputLineType::SingleLine},
                 {"MultiLineSubmit", InputLineType::MultiLineSubmit},
                 {"MultiLineNewline", InputLineType::MultiLineNewline})

class InputField : public Selectable {
 public:
  using ContentType = InputContentType;
  using LineType = InputLineType;

  InputContentType contentType = InputContentType::Standard;
  InputLineType lineType = InputLineType::SingleLine;
  Ref<Graphic> placeholder;
  Ref<Text> textComponent;
  bool readOnly = false;
  bool shouldActivateOnSelect = true;
  EventListOf<std::string> onValueChanged;
  EventListOf<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value) { Set(value, true); }
  void SetTextWithoutNotify(const std::string& value) { Set(value, false); }

  // 0 is no limit; a lower limit truncates the text at once, without notifying.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool isFocused() const { return isFocused_; }
  // Starts editing when the field is active and interactable.
  void ActivateInputField();
  // Ends editing, raising onEndEdit with the text; nothing when it was not being edited.
  void DeactivateInputField();

  // The user's entry: the accepted characters of `entry` become the text (notifying), and the
  // edit ends. False, changing nothing, when the field is inactive, not interactable or read-only.
  bool SubmitText(const std::string& entry);

  using Selectable::OnDeselect;
  using Selectable::OnSelect;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;

  static void DescribeType(TypeBuilder<InputField>& type);

 private:
  void Set(const std::string& value, bool sendCallback);
  std::string Sanitise(const std::string& value) const;
  std::string Validate(const std::string& value) const;
  void UpdateLabel();

  std::string text_;
  int characterLimit_ = 0;
  bool isFocused_ = false;
};

}  // namespace engine
