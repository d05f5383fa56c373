#pragma once
// Puts a picture from the web into the image on its object. Added at run time with `spriteURL`
// set at once; when it starts it shows the cached picture for the address, or downloads it
// (http and https only), decodes it into a texture of its own size and a sprite of the whole
// texture (pivot at the centre, 100 pixels per unit), shows it and caches it for the process
// (an entry cached meanwhile by another loader stays, and is what is shown). A failed download
// or image leaves the image as it was, caches nothing and logs a warning; the download gives
// up after kTimeoutSeconds.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace engine {
class Sprite;
}

class SpriteLoader : public engine::Behaviour {
 public:
  static constexpr double kTimeoutSeconds = 30.0;

  std::string spriteURL;

  // The cached picture for that address, or none.
  static engine::Sprite* Cached(const std::string& url);
  static int CacheSize();

  void Start() override;

 private:
  engine::Routine Load();
  void Show(engine::Sprite* sprite);
};
