#pragma once
// Image files for tests: a valid PNG of any size (opaque red, 8-bit RGBA), as its bytes.

#include <string>

namespace kivra::test {

std::string MakePng(int width, int height);

}  // namespace kivra::test
