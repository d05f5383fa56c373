#pragma once
// Builds objects from documents and writes them back.
//
// A scene document:  {"objects": [ <object>, ... ]}
// A prefab document: {"root": <object>}
// An object: {"name": "Ok", "active": true, "tag": "Untagged", "layer": 0,
//             "transform": {"position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1]},
//             "components": [{"type": "Button", "enabled": true, "interactable": true, ...}],
//             "children": [ <object>, ... ]}
// References inside the document are paths from its roots ("Canvas/Panel/Ok").
// Building is all or nothing: an unknown type or field, or a value of the wrong kind, fails it
// with an error naming the document, the object and the field.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CodecContext.h"
#include "engine/core/Json.h"

namespace engine {

class Component;
class GameObject;

class SceneBuilder {
 public:
  struct Result {
    bool ok = false;
    std::string error;
    std::vector<std::unique_ptr<GameObject>> roots;
  };

  // Objects are created inactive-in-hierarchy and asleep; the caller places and wakes them.
  static Result Build(const Json& doc, const std::string& label);

  // Copies an object with its children and the registered fields of its components;
  // references that point inside the copy are remapped to the copies.
  static std::unique_ptr<GameObject> Clone(const GameObject& original, std::string& error);

  // The document form of an object (its subtree) and of one component's fields.
  static Json WriteObject(const GameObject& go, WriteContext& ctx);
  // With includeDerived, derived state (world positions and the like) is written too: for
  // showing a component, never for documents or copies.
  static Json WriteComponent(const Component& c, WriteContext& ctx, bool includeDerived = false);

 private:
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::string where;
  };
  static std::unique_ptr<GameObject> BuildObject(const Json& j, const std::string& label, const std::string& parentPath,
                                                 ReadContext& ctx, std::vector<PendingFields>& pending,
                                                 std::unordered_map<const void*, Object*>* cloneIds);
};

}  // namespace engine
