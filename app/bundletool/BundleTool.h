#pragma once
// kivra-bundle: packs a folder into a bundle file and lists a bundle's entries.
//
//   kivra-bundle pack DIR OUT.bundle [--id ID]   every file below DIR becomes an entry named by
//                                                its path (scenes/x.json, prefabs/..., resources/...);
//                                                the id defaults to DIR's name
//   kivra-bundle list FILE                       the id, then one entry a line: size, SHA-256, name
//
// A packed bundle is read back with the app's own bundle reader before it is written, so a
// bundle the app would refuse (a bad name, an unknown component type) is never made.
// Exit codes: 0 done, 1 refused or unreadable input, 2 usage errors.

#include <ostream>
#include <string>
#include <vector>

namespace kivra::bundletool {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kivra::bundletool
