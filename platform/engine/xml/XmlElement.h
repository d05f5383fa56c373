#pragma once
// A light handle on one element of an XmlDocument, valid while that document lives and is not
// parsed again. An empty handle (a child that is not there) is false and answers every
// question with nothing, so lookups chain without checks:
//
//   auto speed = doc.root().FirstChild("ride").FirstChild("speed").AttributeOr("max", "10");

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const XmlElement& other) const = default;

  // The tag name as written, prefix included ("svg:path"); "" for an empty handle.
  std::string name() const;

  // The first child element with that name, or an empty handle.
  XmlElement FirstChild(std::string_view name) const;
  // Child elements in document order: all of them, or those with that name.
  std::vector<XmlElement> Children() const;
  std::vector<XmlElement> Children(std::string_view name) const;

  // The attribute's value with references expanded; nullopt when it is absent (an attribute
  // written as a="" is present and empty).
  std::optional<std::string> Attribute(std::string_view name) const;
  std::string AttributeOr(std::string_view name, std::string_view fallback) const;
  bool HasAttributes() const;
  // Name and value pairs in document order.
  std::vector<std::pair<std::string, std::string>> Attributes() const;

  // The text of the element and everything below it, in document order (CDATA included,
  // whitespace-only runs between elements left out).
  std::string Text() const;

  // The element with its attributes and everything below it, written as compact XML text
  // (no indentation, attribute values in double quotes, the predefined entities escaped). The
  // same element always gives the same text; "" for an empty handle.
  std::string Serialize() const;

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}

  pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace engine
