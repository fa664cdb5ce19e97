/*
 * Defines the small value types for vectors, rotations, colours, rectangles, matrices and rays,
 * with the blending helpers that go with them. They hold plain floats and own nothing, so they are
 * passed and returned by value almost throughout. Simple arithmetic is inline, while the
 * conversions between Euler angles, quaternions and matrices are only declared here. Angles cross
 * this interface in degrees and become radians just for the trigonometric calls. Default values
 * are neutral: zero vectors, identity rotation and matrix, and opaque white.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not tested, so a zero gives infinities or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares the floats exactly, with no tolerance, so values reached by different sums may
  // differ.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands on the plane z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, as swapping the arguments flips the sign: +y cross +z gives +x, while +z
  // cross +y gives -x.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  Vec3 Normalized() const {
    float l = Length();
    // A vector too short to have a direction gives exactly zero, so callers can detect it by
    // comparing with Vec3{}, as LookRotation does.
    return l > 1e-12f ? *this / l : Vec3{};
  }
};

// A rotation. The frame is left-handed with y up and +z forward; Euler angles are degrees
// applied Z, then X, then Y (as Mat4::TRS).
struct Quat {
  // w = 1 with the rest zero means no turn; with w = 0 as well it would not be a rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  static Quat Euler(Vec3 degrees);
  static Quat AngleAxis(float degrees, Vec3 axis);
  // The rotation whose +z is `forward` and whose +y leans towards `up`.
  static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  // The shortest way from a to b at t (0..1).
  static Quat Slerp(Quat a, Quat b, float t);
  static float Angle(Quat a, Quat b);  // degrees between two rotations
  // In a * b the rotation b acts first, then a.
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  // Flipping the vector part inverts only a unit quaternion, so normalize first if the length may
  // have drifted, as Angle does.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // Euler readback, each angle in 0..360.
  Vec3 EulerAngles() const;
};

// Colour with float channels in 0..1.
struct Color {
  // White is the neutral value for operator*, so a default colour used as a tint changes nothing.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Channels are multiplied one by one and alpha takes part: two colours with alpha 0.5 give 0.25.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 makes a full byte exactly 1; 128 becomes about 0.502.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; returns fallback when malformed.
  static Color FromHex(const char* hex, Color fallback);
  static Color FromHex(const char* hex);
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  // The low edges belong to the rectangle and the high edges do not, so two rectangles sharing an
  // edge do not both claim a point on it. With x = 0 and width = 10, x = 0 is inside and x = 10 is
  // outside. A zero or negative size contains nothing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 affine matrix.
struct Mat4 {
  // Each group of four is a column, so the translation lies in elements 12 to 14.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  // Translation * rotation (Euler degrees, applied Z, then X, then Y) * scale.
  static Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s);
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // In a * b the matrix b acts first, so a parent's matrix goes on the left of its child's.
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  // Leaves the translation out, as suits directions and offsets; MultiplyPoint adds it.
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
};

// A half-line: origin and unit direction.
struct Ray {
  Vec3 origin;
  // Not normalized on assignment. GetPoint's distance is a true length only while this has length
  // 1.
  Vec3 direction{0, 0, 1};
  constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The factor is not clamped: from 10 to 20, t = 0.5 gives 15 and t = 1.5 gives 25. Pass it through
// Clamp01 first where overshoot is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The signed difference b - a wrapped into -180..180 degrees.
float DeltaAngle(float a, float b);
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
// Alpha is blended like the other channels, and a factor outside 0..1 can push them out of range.
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
