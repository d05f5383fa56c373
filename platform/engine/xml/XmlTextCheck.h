#pragma once
// The checks on raw XML text that the parser itself does not make, run on documents the parser
// accepted:
//  - the text is valid UTF-8 made only of characters XML allows;
//  - every '&' opens one of the five predefined entities (&amp; &lt; &gt; &quot; &apos;) or a
//    numeric reference to an allowed character; anything else, an undefined entity included,
//    is refused rather than left in the text unexpanded;
//  - no '<' inside attribute values, no markup declarations (<!DOCTYPE, <!ENTITY...), and no
//    text outside the root element.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class XmlTextCheck {
 public:
  XmlTextCheck() = delete;

  // "" when the text passes; otherwise the reason and where ("... at line 3, column 7").
  static std::string Check(std::string_view text);

  // "line L, column C" of a byte offset (columns count bytes, from 1).
  static std::string Position(std::string_view text, std::size_t offset);
};

}  // namespace engine
