// kivra-bundle: the bundle packing tool (see BundleTool.h).

#include <iostream>
#include <string>
#include <vector>

#include "bundletool/BundleTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kivra::bundletool::Run(args, std::cout, std::cerr);
}
