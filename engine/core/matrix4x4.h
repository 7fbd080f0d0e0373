/*
 * Builds, chains, applies and inverts affine transforms by plain float arithmetic, with no state
 * beyond the sixteen elements. The upper left 3 x 3 block holds rotation and scale, the last
 * column the translation, and the last row stays 0, 0, 0, 1. The point and vector functions and
 * the inverse read only the top three rows, so a matrix with another last row, such as a
 * projection, gives wrong results there.
 */
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// An affine transform as a 4 x 4 matrix acting on column vectors: m[row][column].
struct Matrix4x4 {
    // The default is the identity, and TRS and InverseAffine rely on it: they fill the top three
    // rows and leave the last one as it is here.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Matrix4x4 Identity() { return {}; }

    // Translation * rotation * scale.
    static constexpr Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        // The formulas hold for a unit quaternion; r is not normalised here. A quarter turn about
        // z has z = w = 0.7071, so zz = wz = 0.5, which makes m[0][0] = 0 and m[1][0] = 1: the x
        // axis turns onto y. Each column is then multiplied by one scale factor, so scaling
        // happens before rotation.
        float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        out.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
        out.m[0][1] = 2 * (xy - wz) * s.y;
        out.m[0][2] = 2 * (xz + wy) * s.z;
        out.m[1][0] = 2 * (xy + wz) * s.x;
        out.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
        out.m[1][2] = 2 * (yz - wx) * s.z;
        out.m[2][0] = 2 * (xz - wy) * s.x;
        out.m[2][1] = 2 * (yz + wx) * s.y;
        out.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
        out.m[0][3] = t.x;
        out.m[1][3] = t.y;
        out.m[2][3] = t.z;
        return out;
    }

    // The right-hand matrix acts first: (A * B) applied to p equals A applied to B applied to p. A
    // local matrix therefore goes to the right of its parent's.
    constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 out;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += m[r][k] * o.m[k][c];
                }
                out.m[r][c] = sum;
            }
        }
        return out;
    }

    [[nodiscard]] constexpr Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }

    // Without the translation.
    [[nodiscard]] constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    [[nodiscard]] constexpr Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

    // The inverse of an affine matrix; a singular one (a zero scale) gives the identity.
    [[nodiscard]] constexpr Matrix4x4 InverseAffine() const {
        float a = m[0][0], b = m[0][1], c = m[0][2];
        float d = m[1][0], e = m[1][1], f = m[1][2];
        float g = m[2][0], h = m[2][1], i = m[2][2];
        float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // Only an exact zero counts as singular. A very small scale still gets inverted and yields
        // very large elements.
        if (det == 0) {
            return {};
        }
        float k = 1 / det;
        Matrix4x4 out;
        out.m[0][0] = (e * i - f * h) * k;
        out.m[0][1] = (c * h - b * i) * k;
        out.m[0][2] = (b * f - c * e) * k;
        out.m[1][0] = (f * g - d * i) * k;
        out.m[1][1] = (a * i - c * g) * k;
        out.m[1][2] = (c * d - a * f) * k;
        out.m[2][0] = (d * h - e * g) * k;
        out.m[2][1] = (b * g - a * h) * k;
        out.m[2][2] = (a * e - b * d) * k;
        // Undoing p = A * q + t gives q = A⁻¹ * p - A⁻¹ * t, so the new translation is the old one
        // through the inverted block, negated. With scale 2 and t.x = 6 the block holds 0.5 and
        // the translation becomes -3.
        Vector3 t = out.MultiplyVector(GetPosition());
        out.m[0][3] = -t.x;
        out.m[1][3] = -t.y;
        out.m[2][3] = -t.z;
        return out;
    }
};

}  // namespace engine
