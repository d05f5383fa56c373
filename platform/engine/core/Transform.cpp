/*
 * Stores a local position, rotation and scale, and works out world values on request by walking up
 * the parent chain. World setters go the other way: they solve for the local value that gives the
 * requested result under the current parent. No world value is cached, so a moved parent shows up
 * in the next read, and each read costs one step per ancestor. The parent links belong to
 * GameObject, which the hierarchy methods call.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

// Scale starts at one, because a zero scale would collapse the object and everything below it to a
// point.
Transform::Transform()
    : localPosition_(Vector3::zero), localRotation_(Quaternion::identity), localScale_(Vector3::one) {}

// Normalized because the quaternion products in rotation() expect unit length; a scaled quaternion
// would pass its error on to every descendant.
void Transform::SetLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }

// Returns null both for a root and for a transform without an object, so the world methods treat
// either one's local values as world values.
Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

// The object's own rotation and scale play no part here, only the parent's matrix does. With a
// parent at (10,0,0) scaled by 2, local (1,0,0) gives world (12,0,0).
Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Inverse of position(): under a parent at (10,0,0) scaled by 2, a world x of 12 is stored as (12
// - 10) / 2 = 1.
void Transform::SetPosition(const Vector3& pos) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
}

// The parent's rotation stands on the left, so the local rotation is applied first and then
// carried along by each ancestor.
Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  const Transform* p = parent();
  // Multiplying by the parent's inverse cancels the factor that rotation() puts in front, so a
  // later read gives q again.
  localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }

void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

// Multiplies scales axis by axis and ignores rotations between levels. Under a rotated child of an
// unevenly scaled parent the true shape is skewed, which three factors can't express; use
// localToWorldMatrix() there.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale_;
  return Vector3::Scale(p->lossyScale(), localScale_);
}

// The order of the two calls doesn't matter, since each solves against the parent and neither
// reads what the other writes.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }

// World up fixes the roll, so any roll the object had before is lost.
void Transform::SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f, Vector3::up)); }

// The parent's matrix is on the left, so a point passes through this object's scale, rotation and
// translation before the parent's.
Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

// Rotation only: length is kept whatever the scale. TransformVector also applies scale, and
// TransformPoint adds translation as well.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

// Self moves along the object's own axes but in world units: (0,0,1) moves one unit along
// forward() even under a scaled parent.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
  if (relativeTo == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

// The side of the product picks the axes: q on the right turns about the object's own axes, q on
// the left about the world's. Normalizing each time stops rounding errors from building up over
// many small turns.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self)
    localRotation_ = (localRotation_ * q).normalized();
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    localRotation_ = (localRotation_ * Quaternion::AngleAxis(angle, axis)).normalized();
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// Turns the position around the point and the object itself by the same angle. From (3,0,0), 180
// degrees about Y around (1,0,0) turns offset (2,0,0) into (-2,0,0) and ends at (-1,0,0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Must be read before SetPosition changes the position.
  Vector3 offset = position() - point;
  SetPosition(point + q * offset);
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as it
  // is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

// A null parent makes the object a root. Unlike parent(), the hierarchy methods from here on use
// gameObject() unchecked, so they need an attached object.
void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const { return gameObject()->root()->transform(); }

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObject()->GetChild(index);
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = gameObject()->FindChild(path);
  return g ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  return ancestor && gameObject()->IsChildOf(ancestor->gameObject());
}

// Takes child 0 each time, because detaching shifts the remaining children down. World poses are
// kept.
void Transform::DetachChildren() {
  while (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetParent(nullptr, true);
}

Transform::Pose Transform::WorldPose() const { return {position(), rotation(), lossyScale()}; }

void Transform::SetWorldPose(const Pose& pose) {
  SetPosition(pose.position);
  SetRotation(pose.rotation);
  const Transform* p = parent();
  if (!p) {
    localScale_ = pose.scale;
  } else {
    Vector3 ps = p->lossyScale();
    // Undoes the product in lossyScale(): world 6 under parent 2 is stored as 3. On an axis where
    // the parent's scale is zero no local value can work, so the requested one is stored
    // undivided.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = Vector3(div(pose.scale.x, ps.x), div(pose.scale.y, ps.y), div(pose.scale.z, ps.z));
  }
}

// Copies local values, so the two world poses match only if the parents' do.
void Transform::CopyPoseFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

// The world properties are marked transient because they follow from the local ones and the
// parents; saving both would store the same state twice.
KIVRA_REGISTER_COMPONENT(Transform, Component) {
  type.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Transient()
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Transient();
}

}  // namespace engine
