#pragma once
// What a field codec needs to know while reading or writing a document: where it is (for
// error messages), how references inside the document are named, and, when an object is
// being cloned, which originals map to which copies.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class GameObject;

class ReadContext {
 public:
  enum class Mode { Document, Clone };
  Mode mode = Mode::Document;

  // Where the codec is, e.g. "scenes/menu.json: object 'Canvas/Ok', component 'Button', field 'onClick'".
  std::string where;
  std::string error;

  // Document mode: the object at a path inside the document being read.
  std::function<GameObject*(const std::string& path)> findByPath;
  // Clone mode: originals mapped to their copies; references outside the clone stay as they are.
  std::unordered_map<const Object*, Object*>* cloneMap = nullptr;

  // References are resolved once every object of the document exists.
  std::vector<std::function<bool(ReadContext&)>> fixups;

  bool Fail(const std::string& message) {
    if (error.empty()) error = where.empty() ? message : where + ": " + message;
    return false;
  }

  Object* MapClone(Object* original) const {
    if (!cloneMap || !original) return original;
    auto it = cloneMap->find(original);
    return it == cloneMap->end() ? original : it->second;
  }

  bool RunFixups() {
    for (auto& f : fixups)
      if (!f(*this)) return false;
    fixups.clear();
    return true;
  }
};

class WriteContext {
 public:
  enum class Mode { Document, Clone };
  Mode mode = Mode::Document;
  // Document mode: how a referenced object is named (its path); empty when it cannot be named.
  std::function<std::string(const GameObject*)> pathOf;
};

}  // namespace engine
