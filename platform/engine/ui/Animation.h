#pragma once
// Legacy clip playback as state: which clip plays and whether one does. Nothing animates;
// playing lasts until Stop. The known clips are the default clip and the listed ones.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class Animation : public Behaviour {
 public:
  std::string clip;
  std::vector<std::string> clips;
  bool playAutomatically = true;

  // Plays the default clip; false when there is none.
  bool Play();
  // Plays a known clip; false (with a warning) for an unknown one.
  bool Play(const std::string& name);
  void Stop();
  void Stop(const std::string& name);

  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(const std::string& name) const { return !name.empty() && playing_ == name; }
  const std::string& playingClip() const { return playing_; }
  bool HasClip(const std::string& name) const;

  void Start() override;

  static void DescribeType(TypeBuilder<Animation>& type);

 private:
  // The by-name entry: an empty name plays the default clip.
  bool PlayByName(const std::string& name);

  std::string playing_;
};

}  // namespace engine
