/*
 * Plain data that ChannelInfo::Parse fills from attributes, with two enums that separate what an
 * item is from which player shows it. The name tables at the end pair each enumerator with its
 * text.
 */
#pragma once
// One item of a ride-video channel: a video, a picture, a sound or a builder ride, read from a
// "content" element of the channel catalogue.

#include <cstdint>
#include <string>

#include "engine/core/Codec.h"

// A default-constructed item equals one parsed from a content element without attributes, as both
// use the same defaults.
struct ContentInfo {
  enum class ContentInfoType {
    Video360 = 0,
    Video2D = 1,
    MusicVideo2D = 2,
    MusicAudio = 3,
    VRAd = 4,
    Image360 = 5,
    Image = 6,
    TrxRide = 7,
  };
  // The markup uses other words for these values: the tag "360" stands for Surround360 and
  // "fullscreen" for StaticFullscreen.
  enum class PlayerType {
    UseDefault = 0,
    Surround360 = 1,
    StaticFullscreen = 2,
    Emulate2dTo360 = 3,
    Cinema360 = 4,
    Plane360 = 5,
    Club360 = 6,
  };

  std::string title;
  std::string url;
  // Stays at -1 when the element has no readable "start" attribute.
  float startSeek = -1.0f;
  int32_t quality = 720;
  ContentInfoType type = ContentInfoType::Video360;
  PlayerType playerType = PlayerType::UseDefault;

  static void Describe(engine::StructBuilder<ContentInfo>& b);
};

// A new enumerator needs an entry here and, to be readable from the catalogue, a tag in
// ChannelInfo.cpp.
KIVRA_ENUM_NAMES(ContentInfo::ContentInfoType, {"Video360", ContentInfo::ContentInfoType::Video360},
                 {"Video2D", ContentInfo::ContentInfoType::Video2D},
                 {"MusicVideo2D", ContentInfo::ContentInfoType::MusicVideo2D},
                 {"MusicAudio", ContentInfo::ContentInfoType::MusicAudio}, {"VRAd", ContentInfo::ContentInfoType::VRAd},
                 {"Image360", ContentInfo::ContentInfoType::Image360}, {"Image", ContentInfo::ContentInfoType::Image},
                 {"TrxRide", ContentInfo::ContentInfoType::TrxRide})
KIVRA_ENUM_NAMES(ContentInfo::PlayerType, {"UseDefault", ContentInfo::PlayerType::UseDefault},
                 {"Surround360", ContentInfo::PlayerType::Surround360},
                 {"StaticFullscreen", ContentInfo::PlayerType::StaticFullscreen},
                 {"Emulate2dTo360", ContentInfo::PlayerType::Emulate2dTo360},
                 {"Cinema360", ContentInfo::PlayerType::Cinema360}, {"Plane360", ContentInfo::PlayerType::Plane360},
                 {"Club360", ContentInfo::PlayerType::Club360})
