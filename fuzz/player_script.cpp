// Player scripts: every line tokenised and checked, as the player does before the first frame.

#include "FuzzSupport.h"
#include "player/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kivra::ScriptParser::Parse(kivra::fuzz::Text(data, size), "fuzz.kvs");
  return 0;
}
