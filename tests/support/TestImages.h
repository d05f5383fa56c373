#pragma once
// Image files for tests: a valid PNG of any size (opaque red, 8-bit RGBA), and the header of a
// baseline JPEG (start of image and frame header, no scan data), as their bytes.

#include <string>

namespace kivra::test {

std::string MakePng(int width, int height);
std::string MakeJpegHeader(int width, int height);

}  // namespace kivra::test
