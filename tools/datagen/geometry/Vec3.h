#pragma once

#include <cmath>

namespace geometry {

// A point or direction of the scene: z up, the wearer facing -y, one unit about a millimetre.
struct Vec3 {
    double x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(double s) { return *this = *this * s; }

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        const double l = length();
        return l > 0 ? *this / l : Vec3{};
    }
};

inline constexpr Vec3 operator*(double s, const Vec3& v) {
    return v * s;
}
inline constexpr double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, double t) {
    return a + (b - a) * t;
}
inline constexpr double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Smooth 0..1 ramp of t between edge0 and edge1.
inline double SmoothStep(double edge0, double edge1, double t) {
    double u = (t - edge0) / (edge1 - edge0);
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    return u * u * (3 - 2 * u);
}

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double Radians(double degrees) {
    return degrees * Pi / 180.0;
}

// An affine map: the images of the three axes and of the origin (x' = ex*x + ey*y + ez*z + origin).
struct Affine {
    Vec3 ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1}, origin{};

    Vec3 point(const Vec3& p) const { return ex * p.x + ey * p.y + ez * p.z + origin; }
    Vec3 vector(const Vec3& v) const { return ex * v.x + ey * v.y + ez * v.z; }
    // This map applied after `inner`.
    Affine after(const Affine& inner) const {
        return {vector(inner.ex), vector(inner.ey), vector(inner.ez), point(inner.origin)};
    }

    static Affine Translation(const Vec3& t) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, t}; }
    static Affine Scaling(const Vec3& s) { return {{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, {}}; }
    static Affine Scaling(double s) { return Scaling({s, s, s}); }
    // Right-handed rotation by `degrees` about `axis` through the origin.
    static Affine Rotation(const Vec3& axis, double degrees);
    // The frame with the given axes (not necessarily unit) placed at origin.
    static Affine Frame(const Vec3& ex, const Vec3& ey, const Vec3& ez, const Vec3& origin) {
        return {ex, ey, ez, origin};
    }
};

inline Vec3 Rotate(const Vec3& v, const Vec3& axis, double degrees) {
    const Vec3 k = axis.normalized();
    const double a = Radians(degrees), c = std::cos(a), s = std::sin(a);
    return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

inline Affine Affine::Rotation(const Vec3& axis, double degrees) {
    return {Rotate({1, 0, 0}, axis, degrees),
            Rotate({0, 1, 0}, axis, degrees),
            Rotate({0, 0, 1}, axis, degrees),
            {}};
}

} // namespace geometry
