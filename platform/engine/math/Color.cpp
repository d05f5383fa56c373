/*
 * Converts float colours to and from HSV, HTML colour text and display strings. Parsing collects
 * four integer channels and divides them by 255 in one helper; hex output goes back through a
 * helper that clamps and rounds, so a parsed colour prints the same bytes again. Both HSV
 * conversions treat the hue circle as six sectors. A bad component index is logged and execution
 * carries on.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"
#include "engine/util/AsciiText.h"

namespace engine {

namespace {

// rgb is packed as 0xRRGGBB without alpha: darkblue, 0x0000A0, unpacks to 0, 0, 160, and the
// parser adds alpha 255.
struct NamedColor {
  const char* name;
  uint32_t rgb;
};

// The names the engine's HTML colour parser knows.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},    {"blue", 0x0000FF},  {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},  {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},    {"black", 0x000000}, {"orange", 0xFFA500},   {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000}, {"navy", 0x000080},     {"teal", 0x008080},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

Color FromBytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Clamped to 0..1, times 255, rounded half to even; NaN gives 0.
int ToByte(float value) {
  // Clamping lets NaN through and RoundToInt would make it int min, which %02X prints as eight
  // digits instead of two.
  if (std::isnan(value)) return 0;
  return Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f);
}

}  // namespace

float Color::operator[](int index) const {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: Log::Error("Invalid Color index " + std::to_string(index)); return 0.0f;
  }
}

float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: {
      Log::Error("Invalid Color index " + std::to_string(index));
      // The caller must get a reference to something, so a bad index yields a per-thread dummy,
      // zeroed on each such call so that an earlier stray write does not show up.
      static thread_local float scratch;
      scratch = 0.0f;
      return scratch;
    }
  }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  // The dominant channel picks the hue sextant: red around 0, green around 2/6, blue around 4/6.
  float offset, dominant, one, two;
  // Ties fall to the later branches: cyan (0, 1, 1) is treated as green and gets (2 + 1) / 6 =
  // 0.5.
  if (rgb.b > rgb.g && rgb.b > rgb.r) {
    offset = 4.0f, dominant = rgb.b, one = rgb.r, two = rgb.g;
  } else if (rgb.g > rgb.r) {
    offset = 2.0f, dominant = rgb.g, one = rgb.b, two = rgb.r;
  } else {
    offset = 0.0f, dominant = rgb.r, one = rgb.g, two = rgb.b;
  }
  v = dominant;
  // Leaving here also avoids dividing by v below.
  if (v == 0.0f) {
    h = 0.0f;
    s = 0.0f;
    return;
  }
  const float smallest = Mathf::Min(one, two);
  const float diff = v - smallest;
  // diff is 0 for greys, whose channels are all equal; the hue then comes out as 0.
  if (diff != 0.0f) {
    s = diff / v;
    h = offset + (one - two) / diff;
  } else {
    s = 0.0f;
    h = offset + (one - two);
  }
  h /= 6.0f;
  // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
  // which wraps to 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color result = white;
  if (s == 0.0f) {
    result.r = result.g = result.b = v;
  } else if (v == 0.0f) {
    result.r = result.g = result.b = 0.0f;
  } else {
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;  // hues wrap round
    const float whole = std::floor(sector);
    const float t = sector - whole;
    // p is the lowest channel, q falls and u rises across a sector. With h = 0.25 and s = v = 1,
    // sector is 1.5 and case 1 gives (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * t);
    const float u = v * (1.0f - s * (1.0f - t));
    switch (static_cast<int>(whole)) {
      case 0: result.r = v, result.g = u, result.b = p; break;
      case 1: result.r = q, result.g = v, result.b = p; break;
      case 2: result.r = p, result.g = v, result.b = u; break;
      case 3: result.r = p, result.g = q, result.b = v; break;
      case 4: result.r = u, result.g = p, result.b = v; break;
      default: result.r = v, result.g = p, result.b = q; break;  // 5, and 6 when h rounds up to 1
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

bool Color::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const NamedColor& named : kNamedColors) {
      if (AsciiText::EqualsIgnoreCase(text, named.name)) {
        color = FromBytes((named.rgb >> 16) & 0xFF, (named.rgb >> 8) & 0xFF, named.rgb & 0xFF, 255);
        return true;
      }
    }
    return false;
  }
  const std::string_view digits = text.substr(1);
  int values[8];
  // Must come before the loop, since values has room for only eight digits.
  if (digits.size() > 8) return false;
  for (size_t i = 0; i < digits.size(); ++i) {
    values[i] = AsciiText::HexValue(digits[i]);
    if (values[i] < 0) return false;
  }
  int channels[4] = {0, 0, 0, 255};
  switch (digits.size()) {
    case 3:
    case 4:  // one digit a channel, doubled: #F80 == #FF8800
      for (size_t i = 0; i < digits.size(); ++i) channels[i] = values[i] * 17;
      break;
    case 6:
    case 8:
      // F8 becomes 15 * 16 + 8 = 248. Six digits fill three channels, so alpha keeps its 255.
      for (size_t i = 0; i < digits.size() / 2; ++i) channels[i] = values[2 * i] * 16 + values[2 * i + 1];
      break;
    default: return false;
  }
  color = FromBytes(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string Color::ToHtmlStringRGB(const Color& color) {
  // Six digits and the terminator fit because ToByte stays within 0..255, two digits a channel.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b));
  return buffer;
}

std::string Color::ToHtmlStringRGBA(const Color& color) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                ToByte(color.a));
  return buffer;
}

std::string Color::ToString() const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  char buffer[192];
  // Nine significant digits tell any two different floats apart, which ToString's three decimals
  // cannot.
  std::snprintf(buffer, sizeof buffer, "RGBA(%.9g, %.9g, %.9g, %.9g)", c.r, c.g, c.b, c.a);
  return os << buffer;
}

}  // namespace engine
