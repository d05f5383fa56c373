// The header of a downloaded picture (PNG or JPEG), read for its format and size.

#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/resources/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto info = engine::ImageHeader::Read(std::span<const uint8_t>(data, size), &error);
  if (info && (info->width <= 0 || info->height <= 0 || info->width > engine::ImageHeader::kMaxDimension ||
               info->height > engine::ImageHeader::kMaxDimension))
    __builtin_trap();
  return 0;
}
