#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

namespace {

// float -> int as the engine's unchecked conversion behaves on x86/x64: truncation, with NaN
// and out-of-range values giving int min. Avoids the undefined behaviour of a plain cast.
int SafeToInt(float f) {
  // 2^31 is exactly representable; every float in [-2^31, 2^31) converts.
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

}  // namespace

float Mathf::Round(float f) {
  const float down = std::floor(f);
  const float fraction = f - down;  // exact for floats
  if (fraction < 0.5f) return down;
  if (fraction > 0.5f) return down + 1.0f;
  // Exactly half way (or NaN / infinity, which fall through unchanged): pick the even neighbour.
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int Mathf::RoundToInt(float f) { return SafeToInt(Round(f)); }
int Mathf::FloorToInt(float f) { return SafeToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SafeToInt(std::ceil(f)); }

float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Critically damped spring with angular frequency omega = 2 / smoothTime; exp(-omega dt) is
  // approximated by 1 / (1 + x + 0.48x^2 + 0.235x^3).
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;

  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;

  // Never pass the target: land on it and stop.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 0 || value > (1 << 30)) return 0;
  uint32_t v = static_cast<uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  if (value >= (1 << 30)) return 1 << 30;
  const int next = NextPowerOfTwo(value);
  const int previous = next >> 1;
  return (value - previous < next - value) ? previous : next;
}

}  // namespace engine
