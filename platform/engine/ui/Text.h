/*
 * Holds a label's settings as plain public fields with defaults, plus enums paired with their text
 * names. Nothing here measures or draws text, and a write to a field has no side effect.
 */
#pragma once
// A text label: the string and how it is set (font name, size, style, alignment, overflow).

#include <string>

#include "engine/core/Codec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// The values combine like bits: Bold 1 and Italic 2 together give BoldAndItalic 3.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
// Pairs each enumerator with its text, so a new style needs an entry here as well.
KIVRA_ENUM_NAMES(FontStyle, {"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                 {"BoldAndItalic", FontStyle::BoldAndItalic})

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
KIVRA_ENUM_NAMES(HorizontalWrapMode, {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow})

enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
KIVRA_ENUM_NAMES(VerticalWrapMode, {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow})

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "Arial";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // Does the same as assigning the field; as a method it can be registered and called by name.
  void SetText(const std::string& value) { text = value; }
};

}  // namespace engine
