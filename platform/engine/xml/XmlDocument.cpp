/*
 * Parses text into a pugixml tree and accepts it only after two further checks. Parse tests the
 * size, loads the tree, lets CheckTree apply the structural rules and XmlTextCheck scan the raw
 * text, and stops at the first failure. Every rejection goes through one lambda that empties the
 * tree and stores the reason, so root() hands out an element only after a full pass.
 */
#include "engine/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/xml/XmlTextCheck.h"

namespace engine {

namespace {

// The parser's defaults plus the node kinds the safe profile must see in order to refuse them.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype | pugi::parse_pi | pugi::parse_declaration;

std::string CheckElement(const pugi::xml_node& element) {
  std::vector<std::string_view> names;
  for (pugi::xml_attribute a : element.attributes()) {
    // Tested before adding, so 256 attributes pass and the 257th is refused, which also bounds the
    // sort below.
    if (names.size() == XmlDocument::kMaxAttributes)
      return "element <" + std::string(element.name()) + "> has more than " +
             std::to_string(XmlDocument::kMaxAttributes) + " attributes";
    names.emplace_back(a.name());
  }
  // Sorting puts equal names side by side, so one adjacent_find detects a repeat without comparing
  // every pair.
  std::sort(names.begin(), names.end());
  auto twin = std::adjacent_find(names.begin(), names.end());
  if (twin != names.end())
    return "element <" + std::string(element.name()) + "> repeats attribute '" + std::string(*twin) + "'";
  return {};
}

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defaulted here rather than in the header, where pugi::xml_document is incomplete and unique_ptr
// could not delete it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text) {
  // A moved-from document has no doc_, so parsing into it again needs a new one.
  if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
  doc_->reset();
  valid_ = false;

  auto reject = [this](std::string reason) {
    doc_->reset();
    error_ = std::move(reason);
    return false;
  };

  if (text.size() > maxBytes_)
    return reject("the document is " + std::to_string(text.size()) + " bytes, over the limit of " +
                  std::to_string(maxBytes_));

  // load_buffer works on its own copy, so the text need not outlive this call.
  const pugi::xml_parse_result parsed = doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!parsed) {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, parsed.offset));
    return reject(std::string(parsed.description()) + " at " + XmlTextCheck::Position(text, offset));
  }
  if (std::string reason = CheckTree(); !reason.empty()) return reject(std::move(reason));
  // The parser leaves an unknown reference in place as plain text, so the tree cannot reveal it
  // and the source has to be scanned.
  if (std::string reason = XmlTextCheck::Check(text); !reason.empty()) return reject(std::move(reason));

  valid_ = true;
  error_.clear();
  return true;
}

std::string XmlDocument::CheckTree() const {
  int roots = 0;
  bool first = true;
  for (pugi::xml_node node : doc_->children()) {
    if (node.type() == pugi::node_element) ++roots;
    if (node.type() == pugi::node_declaration && !first) return "the XML declaration must come first";
    first = false;
  }
  if (roots == 0) return "no root element";
  if (roots > 1) return "more than one root element";

  // Every node in document order, depth-first without recursion (children are pushed last
  // first); depth counts elements, the root being 1.
  std::vector<std::pair<pugi::xml_node, int>> stack;
  // For children a, b, c the pushes are c, b, a, so a is popped first and its own children come
  // before b.
  auto pushChildren = [&stack](const pugi::xml_node& parent, int depth) {
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling())
      stack.emplace_back(child, depth);
  };
  pushChildren(*doc_, 1);
  while (!stack.empty()) {
    // A copy, not a reference: the pop and later pushes would invalidate a reference into the
    // stack.
    auto [node, depth] = stack.back();
    stack.pop_back();
    switch (node.type()) {
      case pugi::node_doctype: return "document type declarations (<!DOCTYPE>) are not allowed";
      case pugi::node_pi: return "processing instruction <?" + std::string(node.name()) + "?> is not allowed";
      case pugi::node_declaration:
        // The loop over top-level nodes cannot see a declaration nested inside an element; this
        // catches it.
        if (node.parent() != *doc_) return "the XML declaration must come first";
        break;
      case pugi::node_element: {
        if (depth > kMaxDepth) return "elements nest deeper than " + std::to_string(kMaxDepth) + " levels";
        if (std::string reason = CheckElement(node); !reason.empty()) return reason;
        pushChildren(node, depth + 1);
        break;
      }
      default: break;
    }
  }
  return {};
}

XmlElement XmlDocument::root() const {
  // Both tests matter: a defaulted move copies valid_, so a moved-from document can still say true
  // with no doc_.
  if (!valid_ || !doc_) return {};
  return XmlElement(doc_->document_element().internal_object());
}

}  // namespace engine
