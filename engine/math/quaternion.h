#pragma once

#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A rotation. Euler angles are in degrees and follow one order everywhere: a rotation about z,
// then about x, then about y, all about the fixed axes (q = qy * qx * qz), so a 2D turn is
// simply Euler(0, 0, angle).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float half = degrees * kRadians * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) *
               AngleAxis(zDegrees, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // The angles Euler() takes back to this rotation, each in [0, 360).
    [[nodiscard]] Vector3 EulerAngles() const {
        // Rotation matrix entries of R = Ry * Rx * Rz; see Euler(). The x angle comes from
        // atan2 rather than asin, which loses a fiftieth of a degree near +-90.
        float r12 = 2 * (y * z - w * x);
        float r10 = 2 * (x * y + w * z);
        float r11 = 1 - 2 * (x * x + z * z);
        float cosX = std::sqrt(r10 * r10 + r11 * r11);
        float ax = std::atan2(-r12, cosX);
        float ay = 0;
        float az = 0;
        if (cosX > 1e-5f) {
            ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
            az = std::atan2(r10, r11);
        } else {
            // Gimbal lock: z folds into y.
            ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        }
        return {Wrap360(ax / kRadians), Wrap360(ay / kRadians), Wrap360(az / kRadians)};
    }

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    // Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    // The inverse of a unit quaternion.
    [[nodiscard]] constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    [[nodiscard]] Quaternion Normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }

    [[nodiscard]] static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // The angle in degrees between two rotations.
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b) {
        // atan2 of the relative rotation stays exact near zero, where acos of a dot product
        // loses hundredths of a degree to float rounding.
        Quaternion r = a.Inverse() * b;
        float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        return 2 * std::atan2(s, std::abs(r.w)) / kRadians;
    }

    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        float d = Dot(a, b);
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        float wa = 1 - t;
        float wb = t;
        if (d < 0.9995f) {
            float theta = std::acos(d);
            float s = std::sin(theta);
            wa = std::sin((1 - t) * theta) / s;
            wb = std::sin(t * theta) / s;
        }
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                          a.w * wa + b.w * wb}
            .Normalized();
    }

    // Same rotation within `toleranceDegrees`; q and -q are the same rotation.
    [[nodiscard]] static bool Approximately(Quaternion a, Quaternion b,
                                            float toleranceDegrees = 1e-2f) {
        return Angle(a, b) <= toleranceDegrees;
    }

    // Equal as rotations, within the float noise of a few multiplications (see Approximately).
    bool operator==(const Quaternion& o) const { return Approximately(*this, o); }

private:
    static constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

    static float Wrap360(float degrees) {
        float r = std::fmod(degrees, 360.0f);
        if (r < 0) {
            r += 360.0f;
        }
        return r >= 360.0f ? 0.0f : r;
    }
};

}  // namespace engine
