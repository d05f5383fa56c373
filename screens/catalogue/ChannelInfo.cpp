/*
 * Turns the text of one channel element into a ChannelInfo, or into nothing when a filter rejects
 * it. Parse checks the store and the requirements first, then reads each attribute through the
 * typed GetAtt overloads, which supply the defaults. GetFreshState next compares the text with the
 * copy in the player preferences and overwrites that copy, so Parse writes as well as reads. The
 * content children come last, and only then is an empty channel dropped.
 */
#include "screens/catalogue/ChannelInfo.h"

#include <array>
#include <utility>

#include "engine/storage/PlayerPrefs.h"
#include "engine/util/AsciiText.h"
#include "engine/xml/XmlDocument.h"
#include "framework/core/SettingsNumber.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/Settings.h"
#include "monetization/ads/Ads.h"

namespace {

using engine::AsciiText;
using Zentor::Internal::SettingsNumber;
using Type = ContentInfo::ContentInfoType;
using Player = ContentInfo::PlayerType;

// ParseTag falls back to the first entry, so video-360 must stay in front. Tags must be lower
// case, because only the input is lowered before the comparison. The array size must equal the
// number of entries: a larger one leaves null names at the end, which the string comparison cannot
// take.
constexpr std::array<std::pair<const char*, Type>, 8> kTypeTags{{{"video-360", Type::Video360},
                                                                 {"video-2d", Type::Video2D},
                                                                 {"musicvideo-2d", Type::MusicVideo2D},
                                                                 {"audio", Type::MusicAudio},
                                                                 {"vrad", Type::VRAd},
                                                                 {"image-360", Type::Image360},
                                                                 {"image", Type::Image},
                                                                 {"trx", Type::TrxRide}}};
// The same rules hold here: "default" stays first, as the fallback for an unknown tag.
constexpr std::array<std::pair<const char*, Player>, 7> kPlayerTags{{{"default", Player::UseDefault},
                                                                     {"360", Player::Surround360},
                                                                     {"fullscreen", Player::StaticFullscreen},
                                                                     {"emulated360", Player::Emulate2dTo360},
                                                                     {"cinema360", Player::Cinema360},
                                                                     {"plane360", Player::Plane360},
                                                                     {"club360", Player::Club360}}};

// Compares the whole lowered tag with each name in turn. "Video-2D" becomes "video-2d" and gives
// Video2D, while "" matches no name and gives the value of the first entry.
template <class E, std::size_t N>
E ParseTag(const std::array<std::pair<const char*, E>, N>& tags, std::string_view tag) {
  const std::string lower = AsciiText::ToLower(tag);
  for (const auto& [name, value] : tags)
    if (lower == name) return value;
  return tags.front().second;
}

// The build's store target as the catalogue names it ("googleplay"); "unknown" before the
// settings exist.
std::string StoreName() {
  Zentor::Settings* settings = Zentor::ZtApi::Settings();
  Zentor::BuildProfile* profile = settings ? settings->BuildProfile() : nullptr;
  // Either pointer may be null early on; both cases end in the Unknown target, so the filter in
  // Parse always has a name to look for.
  return AsciiText::ToLower(engine::EnumName(profile ? profile->target : Zentor::TargetStore::Unknown));
}

// Without a current Ads object the answer is false, so Parse drops a channel that requires "vrad".
bool SupportsExperienceAds() {
  Zentor::Ads* ads = Zentor::Ads::Current();
  return ads && ads->SupportsExperienceAds();
}

}  // namespace

std::string ChannelInfo::GetAtt(const engine::XmlElement& element, std::string_view attribute, const std::string& def) {
  return element.Attribute(attribute).value_or(def);
}

// Needed for calls with a literal default: a const char* converts to bool by a standard
// conversion, which C++ prefers over building a std::string, so without this overload GetAtt(root,
// "icon", "default") would pick the bool version.
std::string ChannelInfo::GetAtt(const engine::XmlElement& element, std::string_view attribute, const char* def) {
  return GetAtt(element, attribute, std::string(def));
}

// Only the two words count: "1" or "yes" gives the default, just as a missing attribute does.
bool ChannelInfo::GetAtt(const engine::XmlElement& element, std::string_view attribute, bool def) {
  const std::optional<std::string> value = element.Attribute(attribute);
  if (!value) return def;
  const std::string lower = AsciiText::ToLower(*value);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return def;
}

int32_t ChannelInfo::GetAtt(const engine::XmlElement& element, std::string_view attribute, int32_t def) {
  const std::optional<std::string> value = element.Attribute(attribute);
  if (!value) return def;
  return SettingsNumber::ParseInt(*value).value_or(def);
}

float ChannelInfo::GetAtt(const engine::XmlElement& element, std::string_view attribute, float def) {
  const std::optional<std::string> value = element.Attribute(attribute);
  if (!value) return def;
  return SettingsNumber::ParseFloat(*value).value_or(def);
}

ContentInfo::ContentInfoType ChannelInfo::ParseTypeTag(std::string_view tag) { return ParseTag(kTypeTags, tag); }

ContentInfo::PlayerType ChannelInfo::ParsePlayerTypeTag(std::string_view tag) { return ParseTag(kPlayerTags, tag); }

// The title is the channel's identity in the store, so a renamed channel counts as new and titles
// need to be distinct. The whole text is compared: a change to one attribute of one content child
// is enough to mark the channel updated.
void ChannelInfo::GetFreshState(const std::string& title, const std::string& xml, bool& isNew, bool& isUpdated) {
  isNew = false;
  isUpdated = false;
  const std::string key = kChannelKeyPrefix + title;
  // Before the first completed catalogue read there is nothing to compare with, so both marks stay
  // false instead of every channel showing as new.
  if (engine::PlayerPrefs::GetInt(kHistoryKey, 0) > 0) {
    const std::string stored = engine::PlayerPrefs::GetString(key, "");
    if (stored.empty())
      isNew = true;
    else if (stored != xml)
      isUpdated = true;
  }
  // Written even when no history exists, so that the next read has a text to compare with.
  engine::PlayerPrefs::SetString(key, xml);
}

std::optional<ChannelInfo> ChannelInfo::Parse(std::string_view xmlData, bool allowEmptyContent) {
  engine::XmlDocument doc;
  if (!doc.Parse(xmlData)) return std::nullopt;
  const engine::XmlElement root = doc.root();
  if (!root) return std::nullopt;

  const std::string store = GetAtt(root, "store", "");
  // The build's store name only has to occur somewhere in the attribute, so one attribute can name
  // several stores. An empty or missing attribute admits every store.
  if (!store.empty() && !AsciiText::Contains(store, StoreName())) return std::nullopt;
  ChannelInfo channel;
  channel.requires_ = GetAtt(root, "requires", "");
  // "vrad" is the only requirement tested here; other text is merely kept in requires_.
  if (!channel.requires_.empty() && AsciiText::Contains(channel.requires_, "vrad") && !SupportsExperienceAds())
    return std::nullopt;

  channel.title = GetAtt(root, "title", "Channel ?");
  channel.icon = GetAtt(root, "icon", "default");
  channel.randomize = GetAtt(root, "randomize", true);
  channel.action = GetAtt(root, "action", "");
  channel.actionLabel = GetAtt(root, "actionlabel", "More Info");
  channel.allowad = GetAtt(root, "allowad", true);
  channel.isFavs = GetAtt(root, "favs", false);
  channel.scene = GetAtt(root, "scene", "");
  channel.orientation = GetAtt(root, "orientation", int32_t{180});
  channel.trx = GetAtt(root, "trx", "");
  // Derived from trx, not read from the markup, so the two agree after Parse.
  channel.isTRX = !channel.trx.empty();

  // Must follow the title, which forms the key, and the filters, so that a channel rejected by
  // them leaves its stored text alone. A channel dropped below for being empty has already been
  // stored.
  GetFreshState(channel.title, std::string(xmlData), channel.isNew, channel.isUpdated);

  for (const engine::XmlElement& item : root.Children("content")) {
    ContentInfo info;
    // These defaults repeat the field initialisers of ContentInfo; change both together.
    info.startSeek = GetAtt(item, "start", -1.0f);
    info.url = GetAtt(item, "url", "");
    info.title = GetAtt(item, "title", "");
    info.quality = GetAtt(item, "quality", int32_t{720});
    info.type = ParseTypeTag(GetAtt(item, "type", "video-360"));
    info.playerType = ParsePlayerTypeTag(GetAtt(item, "player", "default"));
    channel.content.push_back(std::move(info));
  }

  if (allowEmptyContent) return channel;
  // One of the three is enough. A content element without attributes still adds an item and so
  // keeps the channel.
  if (channel.isTRX || !channel.content.empty() || !channel.scene.empty()) return channel;
  return std::nullopt;
}

void ContentInfo::Describe(engine::StructBuilder<ContentInfo>& b) {
  b.Field("title", &ContentInfo::title)
      .Field("url", &ContentInfo::url)
      .Field("startSeek", &ContentInfo::startSeek)
      .Field("quality", &ContentInfo::quality)
      .Field("type", &ContentInfo::type)
      .Field("playerType", &ContentInfo::playerType);
}

void ChannelInfo::Describe(engine::StructBuilder<ChannelInfo>& b) {
  // The described names are separate from the member names: requires_ appears as "requires".
  b.Field("title", &ChannelInfo::title)
      .Field("isFavs", &ChannelInfo::isFavs)
      .Field("isTRX", &ChannelInfo::isTRX)
      .Field("trx", &ChannelInfo::trx)
      .Field("icon", &ChannelInfo::icon)
      .Field("action", &ChannelInfo::action)
      .Field("actionLabel", &ChannelInfo::actionLabel)
      .Field("randomize", &ChannelInfo::randomize)
      .Field("allowad", &ChannelInfo::allowad)
      .Field("isNew", &ChannelInfo::isNew)
      .Field("isUpdated", &ChannelInfo::isUpdated)
      .Field("requires", &ChannelInfo::requires_)
      .Field("scene", &ChannelInfo::scene)
      .Field("orientation", &ChannelInfo::orientation)
      .Field("content", &ChannelInfo::content);
}
