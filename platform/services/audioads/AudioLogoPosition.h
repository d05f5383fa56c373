#pragma once
// Where the audio-logo ad's logo sits on the screen.

#include "engine/core/Codec.h"

namespace services {

enum class AudioLogoPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  CenterLeft = 3,
  Centered = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};
KIVRA_ENUM_NAMES(AudioLogoPosition, {"TopLeft", AudioLogoPosition::TopLeft},
                 {"TopCenter", AudioLogoPosition::TopCenter}, {"TopRight", AudioLogoPosition::TopRight},
                 {"CenterLeft", AudioLogoPosition::CenterLeft}, {"Centered", AudioLogoPosition::Centered},
                 {"CenterRight", AudioLogoPosition::CenterRight}, {"BottomLeft", AudioLogoPosition::BottomLeft},
                 {"BottomCenter", AudioLogoPosition::BottomCenter}, {"BottomRight", AudioLogoPosition::BottomRight})

// The position for a number the build data gives (0..8); CenterLeft for any other.
AudioLogoPosition AudioLogoPositionFromCode(int code);

}  // namespace services
