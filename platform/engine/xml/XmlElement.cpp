/*
 * Answers questions about one element by wrapping the stored node pointer in a pugi::xml_node for
 * each call. A null node has no name, children or attributes in pugixml, which is why most methods
 * need no check for an empty handle. Returned handles point into the document's tree, while
 * strings are copies that outlive it.
 */
#include "engine/xml/XmlElement.h"

#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

// Compares the whole name, case and prefix included: "path" does not match "svg:path".
bool NameIs(const pugi::xml_node& node, std::string_view name) { return std::string_view(node.name()) == name; }

}  // namespace

std::string XmlElement::name() const { return pugi::xml_node(node_).name(); }

XmlElement XmlElement::FirstChild(std::string_view name) const {
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element && NameIs(child, name)) return XmlElement(child.internal_object());
  return {};
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  // Looks at direct children only; text and CDATA nodes are skipped by the type test.
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element) out.push_back(XmlElement(child.internal_object()));
  return out;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element && NameIs(child, name)) out.push_back(XmlElement(child.internal_object()));
  return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  for (pugi::xml_attribute a : pugi::xml_node(node_).attributes())
    if (std::string_view(a.name()) == name) return std::string(a.value());
  return std::nullopt;
}

std::string XmlElement::AttributeOr(std::string_view name, std::string_view fallback) const {
  auto value = Attribute(name);
  // The fallback stands in only for a missing attribute; one written as a="" yields "".
  return value ? *value : std::string(fallback);
}

bool XmlElement::HasAttributes() const { return static_cast<bool>(pugi::xml_node(node_).first_attribute()); }

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (pugi::xml_attribute a : pugi::xml_node(node_).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

std::string XmlElement::Text() const {
  std::string out;
  const pugi::xml_node top(node_);
  if (!top) return out;
  // Depth-first without recursion: next child, else next sibling, else climb back up.
  pugi::xml_node node = top.first_child();
  // For <a>x<b>y</b>z</a> the walk takes x, enters b for y, climbs back to b and moves on to z,
  // giving "xyz".
  while (node && node != top) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != top && !node.next_sibling()) node = node.parent();
    // The climb may have stopped at top, and stepping to its sibling would then pull in text from
    // outside this element.
    if (node && node != top) node = node.next_sibling();
  }
  return out;
}

std::string XmlElement::Serialize() const {
  if (!node_) return "";
  std::ostringstream out;
  // format_raw adds no indentation or line breaks, which would otherwise become part of the
  // output.
  pugi::xml_node(node_).print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace engine
