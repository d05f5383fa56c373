/*
 * Keeps one playing clip name, empty when nothing plays, which Start and the Play overloads set
 * and Stop clears.
 */
#include "engine/ui/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"

namespace engine {

bool Animation::HasClip(const std::string& name) const {
  if (name.empty()) return false;
  // The default clip is known even when it is missing from the list.
  return name == clip || std::find(clips.begin(), clips.end(), name) != clips.end();
}

bool Animation::Play() {
  if (clip.empty()) return false;
  playing_ = clip;
  return true;
}

bool Animation::Play(const std::string& name) {
  // An unknown name leaves the current clip playing.
  if (!HasClip(name)) {
    Log::Warning("The animation state " + name + " could not be played because it couldn't be found! (on '" +
                 gameObject()->name() + "')");
    return false;
  }
  playing_ = name;
  return true;
}

// Registered below as Play, so one entry serves both overloads.
bool Animation::PlayByName(const std::string& name) { return name.empty() ? Play() : Play(name); }

void Animation::Stop() { playing_.clear(); }

void Animation::Stop(const std::string& name) {
  // Stopping a clip other than the playing one changes nothing.
  if (playing_ == name) playing_.clear();
}

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::DescribeType(TypeBuilder<Animation>& type) {
  // The cast picks the overload of Stop without arguments, as the bare name would be ambiguous.
  type.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Play", &Animation::PlayByName)
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Method("IsPlaying", &Animation::IsPlaying);
}

KIVRA_REGISTER_COMPONENT(Animation, engine::Behaviour) { Animation::DescribeType(type); }

}  // namespace engine
