#pragma once
// A scene-configured list of calls (target object, component type, method, fixed argument)
// plus listeners added by code, invoked in that order. Buttons, toggles and app components
// expose these as their events.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;

struct PersistentCall {
  Ref<GameObject> target;
  std::string targetPath;  // as written in the scene, for messages
  std::string type;        // component type name, or "GameObject"; empty: the first that has the method
  std::string method;
  Value argument;        // the fixed argument, if any
  bool dynamic = false;  // pass the event's own argument instead
};

class EventList {
 public:
  using Listener = std::function<void(const Value&)>;

  int AddListener(std::function<void()> listener);
  int AddListener(Listener listener);
  void RemoveListener(int token);
  void RemoveAllListeners();  // the ones added by code; scene calls stay

  void Invoke() const { Invoke(Value()); }
  void Invoke(const Value& arg) const;

  std::vector<PersistentCall> calls;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Entry {
    int token;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

// An event list whose code listeners take a typed argument.
template <class T>
class EventListOf : public EventList {
 public:
  using EventList::AddListener;
  int AddListener(std::function<void(T)> listener) {
    return EventList::AddListener(Listener([l = std::move(listener)](const Value& v) { l(Convert(v)); }));
  }
  void Invoke(T value) const { EventList::Invoke(Value(value)); }

 private:
  static T Convert(const Value& v) {
    if constexpr (std::is_same_v<T, bool>)
      return v.AsBool();
    else if constexpr (std::is_integral_v<T>)
      return static_cast<T>(v.AsInt());
    else if constexpr (std::is_floating_point_v<T>)
      return static_cast<T>(v.AsDouble());
    else
      return v.AsString();
  }
};

}  // namespace engine
