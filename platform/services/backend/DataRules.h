#pragma once
// Who may write and read what, beyond ownership: data kept by the server's scripts alone and
// entity members that only the entity's owner reads. The deployed scripts set these rules when
// they are registered (see scripts/RideScripts.cpp); the operations enforce them.

#include <map>
#include <set>
#include <string>

#include "engine/core/Json.h"

namespace services::backend {

struct DataRules {
  // Entity types that clients read but never create, update or delete (scripts keep them).
  std::set<std::string> scriptOnlyEntityTypes;
  // User-singleton types that clients read but never write.
  std::set<std::string> scriptOnlySingletonTypes;
  // Per entity type, the members of its data that are handed out to the owner only.
  std::map<std::string, std::set<std::string>> ownerOnlyMembers;

  bool IsScriptOnlyEntity(const std::string& type) const { return scriptOnlyEntityTypes.count(type) != 0; }
  bool IsScriptOnlySingleton(const std::string& type) const { return scriptOnlySingletonTypes.count(type) != 0; }
  // Whether the stored data text may hold members this reader must not see. The store keeps
  // data as SafeJson writes it, which never escapes a letter, so a member the text does not
  // name in quotes is not there.
  bool MayHold(const std::string& type, const std::string& ownerId, const std::string& readerId,
               const std::string& dataText) const {
    if (ownerId == readerId) return false;
    auto it = ownerOnlyMembers.find(type);
    if (it == ownerOnlyMembers.end()) return false;
    for (const std::string& member : it->second)
      if (dataText.find('"' + member + '"') != std::string::npos) return true;
    return false;
  }
  // The entity's data as the reader may see it.
  void Redact(const std::string& type, const std::string& ownerId, const std::string& readerId,
              engine::Json& data) const {
    if (ownerId == readerId || !data.is_object()) return;
    auto it = ownerOnlyMembers.find(type);
    if (it == ownerOnlyMembers.end()) return;
    for (const std::string& member : it->second) data.erase(member);
  }
};

}  // namespace services::backend
