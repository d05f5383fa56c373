#pragma once
// Small helpers for the track tests: pieces made by code in the harness's scene.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Renderer.h"
#include "track/TrackPiece.h"

namespace kivra::test {

// A piece at a world pose whose end lies at `end` relative to its start.
inline track::TrackPiece* MakePiece(const std::string& name, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, const engine::Vector3& end,
                                    const engine::Quaternion& endRotation = engine::Quaternion::identity) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPositionAndRotation(position, rotation);
  go->AddComponent<engine::BoxCollider>();
  go->AddComponent<engine::Renderer>();
  auto* piece = go->AddComponent<track::TrackPiece>();
  piece->SetRelativeEnd(end, endRotation);
  piece->Update();
  return piece;
}

inline void Link(track::TrackPiece* a, track::TrackPiece* b) {
  a->SetNext(b);
  b->SetPrevious(a);
}

}  // namespace kivra::test
