/*
 * Loads a picture by address into the Image on the same object and shares finished sprites through
 * one cache. Start runs Load as a coroutine, which shows a cached sprite at once or else checks,
 * downloads, decodes and stores it. Each failure returns before the cache is written, so a later
 * loader for the same address tries again. No code here removes entries.
 */
#include "screens/ui/SpriteLoader.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/resources/ImageConversion.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/util/AsciiText.h"
#include "engine/web/WebRequest.h"

namespace {

struct SpriteCache {
  std::map<std::string, engine::Ref<engine::Sprite>> entries;
};

SpriteCache& Cache() { return engine::Static<SpriteCache>(); }

bool IsWebAddress(const std::string& url) {
  const std::string lower = engine::AsciiText::ToLower(url);
  // Searching backwards from position 0 can match only at the very start; the lower-case copy lets
  // a scheme in capitals pass.
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

engine::Sprite* SpriteLoader::Cached(const std::string& url) {
  auto it = Cache().entries.find(url);
  return it == Cache().entries.end() ? nullptr : it->second.get();
}

int SpriteLoader::CacheSize() { return static_cast<int>(Cache().entries.size()); }

void SpriteLoader::Start() { StartCoroutine(Load(), "SpriteLoader"); }

void SpriteLoader::Show(engine::Sprite* sprite) {
  if (engine::Image* image = GetComponent<engine::Image>()) image->sprite = engine::Ref<engine::Sprite>(sprite);
}

engine::Routine SpriteLoader::Load() {
  // Copied before the first wait, so a change of spriteURL during the download cannot store the
  // picture under the wrong address.
  const std::string url = spriteURL;
  if (engine::Sprite* cached = Cached(url)) {
    Show(cached);
    co_await engine::EndOfFrame{};
    co_return;
  }
  if (!IsWebAddress(url)) {
    engine::Log::Warning("picture '" + url + "' is not a web address; not loaded");
    co_return;
  }
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(kTimeoutSeconds);
  request->SetMaxResponseBytes(engine::ImageConversion::kMaxBytes);
  co_await engine::WaitFor(request->Send());
  if (request->result() != engine::WebRequest::Result::Success) {
    engine::Log::Warning("picture '" + url + "' not loaded: " + request->error());
    co_return;
  }
  std::string error;
  engine::Texture2D* texture = engine::ImageConversion::LoadImage(request->data(), url, &error);
  engine::Sprite* sprite = texture
                               ? engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texture->width),
                                                                              static_cast<float>(texture->height)))
                               : nullptr;
  // Covers both a failed decode and a failed Create; the latter leaves error empty, hence the "no
  // sprite" text.
  if (!sprite) {
    engine::Log::Warning("picture '" + url + "' not loaded: " + (error.empty() ? "no sprite" : error));
    co_return;
  }
  // emplace keeps an existing entry, so when two loaders fetch the same address the later one
  // shows the first one's sprite.
  auto entry = Cache().entries.emplace(url, engine::Ref<engine::Sprite>(sprite)).first;
  Show(entry->second.get());
  co_await engine::EndOfFrame{};
}

KIVRA_REGISTER_COMPONENT(SpriteLoader, engine::Behaviour) { type.Field("spriteURL", &SpriteLoader::spriteURL); }
