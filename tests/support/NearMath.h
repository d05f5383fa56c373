#pragma once
// Near-equality of the engine's vectors and quaternions for tests, as gtest assertions:
//   EXPECT_TRUE(Near(v, {1, 2, 3}));          component by component
//   EXPECT_TRUE(SameRotation(q, expected));    q and -q count as the same rotation
//   EXPECT_TRUE(SameAngles(euler, {0, 350, 0}));  Euler angles modulo 360

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace kivra::test {

::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                float tolerance = 1e-5f);
::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                float tolerance = 1e-5f);
::testing::AssertionResult Near(const engine::Vector4& actual, const engine::Vector4& expected,
                                float tolerance = 1e-5f);
// Component by component: the same quaternion, sign included.
::testing::AssertionResult Near(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                float tolerance = 1e-5f);
// At most `degrees` apart as rotations.
::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                        float degrees = 0.01f);
// Euler angles equal modulo 360 on every axis.
::testing::AssertionResult SameAngles(const engine::Vector3& actual, const engine::Vector3& expected,
                                      float tolerance = 1e-3f);

}  // namespace kivra::test
