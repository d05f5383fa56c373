/*
 * Builds image bytes in memory. MakePng packs its rows with zlib and wraps them in chunks through
 * Chunk and PutU32; MakeJpegHeader writes its few fields directly.
 */
#include "support/TestImages.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace kivra::test {

namespace {

// Most significant byte first, as PNG requires: 300 becomes 00 00 01 2C.
void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The length above counts the data alone, while the checksum covers the four type letters as
  // well.
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out,
         static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string MakePng(int width, int height) {
  std::string header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  // The explicit length is needed because the literal contains zero bytes, which would otherwise
  // end the string early.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace

  std::string rows;
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter type, 0 for none.
    rows.push_back('\0');
    for (int x = 0; x < width; ++x) rows += std::string("\xff\x00\x00\xff", 4);
  }
  // Holds the buffer's capacity going in and the real packed size coming out, hence the resize
  // after compress.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
               static_cast<uLong>(rows.size())) != Z_OK)
    throw std::runtime_error("cannot pack the test image");
  packed.resize(packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  return png;
}

std::string MakeJpegHeader(int width, int height) {
  std::string out = "\xFF\xD8";
  // SOF0: length 17, 8-bit samples, the size, three components sampled 1x1 on table 0.
  out += "\xFF\xC0";
  out.push_back(0);
  out.push_back(17);
  out.push_back(8);
  // Height comes before width in a JPEG frame header, each in two bytes, high byte first, so sizes
  // up to 65535 fit.
  for (int v : {height, width}) {
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
  }
  out.push_back(3);
  for (char id = 1; id <= 3; ++id) {
    out.push_back(id);
    out.push_back(0x11);
    out.push_back(0);
  }
  return out;
}

}  // namespace kivra::test
