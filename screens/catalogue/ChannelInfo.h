#pragma once
// One ride-video channel of the catalogue: its tile (title, icon), what it stands for (its
// videos, a scene, or a builder ride shown as a featured coaster) and whether it is new or
// changed since the previous start that read the catalogue.
//
// The catalogue markup: any root element, its child "channels", one "channel" element per
// channel with "content" children; only attributes carry data. A channel is read from the
// text of its element alone (Parse), so each one can be stored and compared on its own:
// "app.chi." + title keeps the element's text as last read, and "app.channelhistory" > 0 says
// a catalogue has been read before.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/xml/XmlElement.h"
#include "screens/catalogue/ContentInfo.h"

struct ChannelInfo {
  static constexpr const char* kHistoryKey = "app.channelhistory";
  static constexpr const char* kChannelKeyPrefix = "app.chi.";

  std::string title;
  bool isFavs = false;
  bool isTRX = false;
  std::string trx;
  std::string icon;
  std::string action;
  std::string actionLabel;
  bool randomize = true;
  bool allowad = true;
  bool isNew = false;
  bool isUpdated = false;
  std::string requires_;  // "requires" (a reserved word in C++)
  std::string scene;
  int32_t orientation = 180;
  std::vector<ContentInfo> content;

  // The channel in the text of one "channel" element, or none: a text that is no document, a
  // channel for another store or one that needs experience ads this build lacks, or (without
  // allowEmptyContent) one with no builder ride, no content and no scene. Never throws.
  static std::optional<ChannelInfo> Parse(std::string_view xmlData, bool allowEmptyContent);

  // The new/updated marks of a channel against the text stored at the previous read; stores
  // `xml` as the channel's text. The catalogue read saves once after all its channels (one
  // commit rather than one per channel).
  static void GetFreshState(const std::string& title, const std::string& xml, bool& isNew, bool& isUpdated);

  // One attribute by the value rules: a text as written (also when empty); a flag "true" or
  // "false" in any case, else the default; an integer or a number in invariant form with
  // surrounding white space allowed, else the default.
  static std::string GetAtt(const engine::XmlElement& element, std::string_view attribute, const std::string& def);
  static std::string GetAtt(const engine::XmlElement& element, std::string_view attribute, const char* def);
  static bool GetAtt(const engine::XmlElement& element, std::string_view attribute, bool def);
  static int32_t GetAtt(const engine::XmlElement& element, std::string_view attribute, int32_t def);
  static float GetAtt(const engine::XmlElement& element, std::string_view attribute, float def);

  // Tags in any case; an unknown tag is Video360 / UseDefault.
  static ContentInfo::ContentInfoType ParseTypeTag(std::string_view tag);
  static ContentInfo::PlayerType ParsePlayerTypeTag(std::string_view tag);

  static void Describe(engine::StructBuilder<ChannelInfo>& b);
};
