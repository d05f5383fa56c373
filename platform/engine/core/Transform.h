/*
 * Declares the transform component as three local fields plus methods that read or write them in
 * local or world terms. Local getters hand out references to the fields, while world getters
 * return freshly computed values. World setters depend on the parent at the time of the call, so
 * set the parent first when it is about to change without keeping the world position.
 */
#pragma once
// Position, rotation and scale of an object, local to its parent, in the engine's conventions
// (left-handed, Y up, degrees). Hierarchy questions forward to the object.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Chooses whose axes a Translate or Rotate argument refers to: the world's, or the object's own as
// currently rotated.
enum class Space { World, Self };

class Transform : public Component {
 public:
  // A world-space snapshot when used with WorldPose and SetWorldPose. It keeps no link to the
  // transform, so it can be restored after a change of parent.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };

  Transform();

  // ---- Local ----
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  // The reference follows later changes; copy the value to keep the old one.
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  // ---- World ----
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f);

  // Recomputed through all ancestors on each call, so keep the result when transforming many
  // points.
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);

  // ---- Hierarchy (forwarded to the object) ----
  Transform* parent() const;
  // With worldPositionStays false, the local values are meant to be read under the new parent, so
  // the object may jump.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  void DetachChildren();

  Pose WorldPose() const;
  void SetWorldPose(const Pose& pose);
  // Virtual, so a derived transform with more layout state can copy that too.
  virtual void CopyPoseFrom(const Transform& other);

 private:
  Vector3 localPosition_;
  // Setters that take or combine quaternions normalize before storing here; new code writing this
  // field should do the same.
  Quaternion localRotation_;
  Vector3 localScale_;
};

}  // namespace engine
