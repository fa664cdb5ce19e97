/*
 * Does the heavier arithmetic behind the math types: rotations, affine matrices, angle wrapping
 * and hex colours. RotationRows turns a quaternion into a 3x3 table and FromRows turns such a
 * table back; rotating vectors, building matrices, reading Euler angles and looking along a
 * direction rest on one of the two. Matrix elements sit at column * 4 + row. Degenerate input,
 * such as a zero quaternion or a singular matrix, gives an identity value instead of a division by
 * zero.
 */
#include "engine/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::FromHex(const char* hex, Color fallback) {
  if (!hex) return fallback;
  if (*hex == '#') ++hex;
  size_t n = std::strlen(hex);
  // Checked before the loop, which reads digits in pairs and would otherwise run past the end of
  // an odd-length string.
  if (n != 6 && n != 8) return fallback;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0, 255.
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return fallback;
    v[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return FromRGBA8(v[0], v[1], v[2], v[3]);
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
  // Rotation order: Z first, then X, then Y (R = Ry * Rx * Rz).
  float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  // Rows of R.
  float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
  float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
  float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
  Mat4 r;
  // Each scale factor multiplies a whole column of R, so scaling happens before the rotation.
  r.m[0] = r00 * s.x; r.m[1] = r10 * s.x; r.m[2] = r20 * s.x; r.m[3] = 0;
  r.m[4] = r01 * s.y; r.m[5] = r11 * s.y; r.m[6] = r21 * s.y; r.m[7] = 0;
  r.m[8] = r02 * s.z; r.m[9] = r12 * s.z; r.m[10] = r22 * s.z; r.m[11] = 0;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
  return r;
}

namespace {
// Rows of the rotation matrix of a unit quaternion.
void RotationRows(Quat q, float r[3][3]) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r[0][0] = 1 - 2 * (yy + zz), r[0][1] = 2 * (xy - wz), r[0][2] = 2 * (xz + wy);
  r[1][0] = 2 * (xy + wz), r[1][1] = 1 - 2 * (xx + zz), r[1][2] = 2 * (yz - wx);
  r[2][0] = 2 * (xz - wy), r[2][1] = 2 * (yz + wx), r[2][2] = 1 - 2 * (xx + yy);
}

// The branches pick the largest of w, x, y and z to divide by, which keeps s well away from zero.
// The identity has trace 3, so s = 4 and w = 1. A half turn about x has trace -1 and takes the
// second branch, giving x = 1.
Quat FromRows(const float r[3][3]) {
  float trace = r[0][0] + r[1][1] + r[2][2];
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1) * 2;
    q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, s / 4};
  } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
    float s = std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]) * 2;
    q = {s / 4, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
  } else if (r[1][1] > r[2][2]) {
    float s = std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]) * 2;
    q = {(r[0][1] + r[1][0]) / s, s / 4, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
  } else {
    float s = std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]) * 2;
    q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, s / 4, (r[1][0] - r[0][1]) / s};
  }
  return q.Normalized();
}

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
  if (d < 0) d += 360;
  // A tiny negative angle plus 360 rounds to exactly 360 in float, which must read as 0.
  return d >= 360 ? 0 : d;
}
}  // namespace

Quat Quat::Euler(Vec3 e) {
  auto half = [](float deg, float& s, float& c) {
    s = std::sin(deg * kDeg2Rad / 2);
    c = std::cos(deg * kDeg2Rad / 2);
  };
  float sx, cx, sy, cy, sz, cz;
  half(e.x, sx, cx);
  half(e.y, sy, cy);
  half(e.z, sz, cz);
  // The rightmost factor acts first, which gives the order Z, X, Y and matches the Euler form of
  // Mat4::TRS.
  return Quat{0, sy, 0, cy} * Quat{sx, 0, 0, cx} * Quat{0, 0, sz, cz};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float s = std::sin(degrees * kDeg2Rad / 2);
  return {a.x * s, a.y * s, a.z * s, std::cos(degrees * kDeg2Rad / 2)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f == Vec3{}) return {};
  // With up = +y and forward = +z this gives +x, the right-hand side.
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r == Vec3{}) r = Vec3::Cross(Vec3{0, 0, 1}, f).Normalized();  // looking along up
  // Reached when forward, up and the z axis all lie on one line, so both cross products vanish.
  if (r == Vec3{}) r = {1, 0, 0};
  Vec3 u = Vec3::Cross(f, r);
  // The three axes are the columns of the table, so +z maps to f and +y to u.
  float rows[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
  return FromRows(rows);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping b picks the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1 - t, wb = t;
  // For nearly equal rotations sin(theta) is close to zero, so the plain linear weights are kept
  // and the result is normalized.
  if (d < 0.9995f) {
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // atan2 of the turn between them keeps small angles exact, where acos would not.
  Quat d = a.Normalized().Inverse() * b.Normalized();
  // Taking the absolute value of w chooses the shorter turn, so the result lies in 0..180.
  return 2 * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w)) * kRad2Deg;
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  float r[3][3];
  // The quaternion is used as it stands, so it must have unit length for the result to be a pure
  // rotation.
  RotationRows(*this, r);
  return {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z,
          r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
          r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

Vec3 Quat::EulerAngles() const {
  float r[3][3];
  RotationRows(Normalized(), r);
  // Rounding can push the element slightly past 1, where asin would return NaN.
  float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
  float ex = std::asin(sx), ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    // Both arguments carry the same factor cos(x), which cancels in atan2. Near 90 degrees it
    // vanishes, hence the other branch.
    ey = std::atan2(r[0][2], r[2][2]);
    ez = std::atan2(r[1][0], r[1][1]);
  } else {  // looking straight up or down: the roll folds into the yaw
    // At x = 90 only the difference of y and z can be read: y = 30, z = 10 comes back as y = 20, z
    // = 0, the same rotation.
    ey = std::atan2(-r[2][0], r[0][0]);
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  float r[3][3];
  RotationRows(q, r);
  Mat4 m;
  for (int row = 0; row < 3; ++row) {
    m.m[0 + row] = r[row][0] * s.x;
    m.m[4 + row] = r[row][1] * s.y;
    m.m[8 + row] = r[row][2] * s.z;
  }
  m.m[12] = t.x;
  m.m[13] = t.y;
  m.m[14] = t.z;
  // The bottom row keeps the default 0, 0, 0, 1, which the affine functions count on.
  return m;
}

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  // From 350 to 10 the remainder is -340, which the next step turns into 20. Exactly -180 becomes
  // 180, so a half turn has one form.
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = v;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse() const {
  // General affine inverse: invert the 3x3 part, then the translation.
  float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  // Cofactors of the first row; they give the determinant and, once divided by it, the first
  // column of the inverse.
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  // A matrix with a determinant this close to zero, such as one with a zero scale, yields the
  // identity.
  if (std::fabs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  float i00 = A * inv, i01 = -(b * i - c * h) * inv, i02 = (b * f - c * e) * inv;
  float i10 = B * inv, i11 = (a * i - c * g) * inv, i12 = -(a * f - c * d) * inv;
  float i20 = C * inv, i21 = -(a * h - b * g) * inv, i22 = (a * e - b * d) * inv;
  r.m[0] = i00; r.m[4] = i01; r.m[8] = i02;
  r.m[1] = i10; r.m[5] = i11; r.m[9] = i12;
  r.m[2] = i20; r.m[6] = i21; r.m[10] = i22;
  float tx = m[12], ty = m[13], tz = m[14];
  // The inverse must carry the old translation back to the origin, so it is the negated
  // translation passed through the inverted 3x3 part.
  r.m[12] = -(i00 * tx + i01 * ty + i02 * tz);
  r.m[13] = -(i10 * tx + i11 * ty + i12 * tz);
  r.m[14] = -(i20 * tx + i21 * ty + i22 * tz);
  return r;
}

}  // namespace engine

namespace engine {
// Malformed text gives the default colour, opaque white.
Color Color::FromHex(const char* hex) { return FromHex(hex, Color()); }
}  // namespace engine
