#pragma once
// An XML document read with a safe profile, for text that comes from outside (servers,
// downloaded content, user files):
//  - no DTD: a <!DOCTYPE> (and with it any entity definition) makes the document invalid;
//  - no processing instructions other than the XML declaration at the very start;
//  - only the five predefined entities and numeric character references are expanded; any
//    other reference, an undefined entity included, makes the document invalid;
//  - limits: total size (1 MiB unless set), element depth 64, 256 attributes per element,
//    no duplicate attributes, exactly one root element, valid UTF-8.
// Whatever breaks a rule leaves the document invalid with the reason in error(). Which root
// element a document should have is for the caller to check.
//
//   engine::XmlDocument doc;
//   if (!doc.Parse(text)) { Log::Warning("bad layout: " + doc.error()); return; }
//   for (auto car : doc.root().Children("car")) ...

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/xml/XmlElement.h"

namespace pugi {
class xml_document;
}

namespace engine {

class XmlDocument {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{1024} * 1024;
  static constexpr int kMaxDepth = 64;
  static constexpr std::size_t kMaxAttributes = 256;

  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // The largest text Parse accepts, in bytes.
  void SetMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
  std::size_t maxBytes() const { return maxBytes_; }

  // Replaces the content with the parsed text (handles from an earlier parse become invalid).
  // True when the text is a valid document; otherwise error() says why and root() is empty.
  bool Parse(std::string_view text);

  bool valid() const { return valid_; }
  const std::string& error() const { return error_; }
  XmlElement root() const;

 private:
  // The rules that need the parsed tree; "" when they hold.
  std::string CheckTree() const;

  std::unique_ptr<pugi::xml_document> doc_;
  std::size_t maxBytes_ = kDefaultMaxBytes;
  bool valid_ = false;
  std::string error_ = "nothing parsed";
};

}  // namespace engine
