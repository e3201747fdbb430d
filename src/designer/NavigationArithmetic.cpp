/*
 * Converts between the integer positions of the preview's track bars and double scene coordinates,
 * and computes the camera geometry for navigation: the look direction, the sight point nearest the
 * origin, orbit steps and mouse-drag turns. A point written with TrackBarPoint and read back with
 * TrackBarPositions gives the same positions even after single-precision storage, because reading
 * forgives small noise. MouseTurnAccumulator keeps leftover pixels between calls, so reset must be
 * called between drags.
 */
#include "designer/NavigationArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

double Length(NavVector v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

NavVector TrackBarPoint(TrackBarTriple positions, double unit) {
    return {positions.x * unit, positions.y * unit, positions.z * unit};
}

namespace {
// Zeros are stripped only after a decimal point, so "2000" stays whole, "1.500" becomes "1.5" and
// "3.000" becomes "3".
QString WithoutTrailingZeros(QString text) {
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
} // namespace

QString TrackBarNumberText(int position, double unit) {
    double value = position * unit;
    // Comparing equal to zero also catches -0.0, which a zero position with a negative unit gives;
    // 'g' would print it as "-0".
    if (value == 0)
        return QStringLiteral("0");
    // QString::number ignores the locale, so the decimal point is always ".".
    QString text = QString::number(value, 'g', 15);
    // With 15 significant digits 'g' switches to an exponent only for very large or very small
    // values; 'f' with 14 - exponent decimals keeps 15 significant digits. For example, 1e16 has
    // exponent 16, so it gets no decimals and prints as "10000000000000000".
    if (text.contains(QLatin1Char('e'))) {
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        text = WithoutTrailingZeros(QString::number(value, 'f', std::max(0, 14 - exponent)));
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString TrackBarCaption(char axis, int position, double unit) {
    return QStringLiteral("%1: ").arg(QLatin1Char(axis)) + TrackBarNumberText(position, unit);
}

int TrackBarPosition(double coordinate, double unit) {
    const double steps = coordinate * (1.0 / unit);
    const double nearest = std::round(steps);
    // With unit 0.1, -260.79999 gives steps ≈ -2607.9999, which lies within 1e-3 of -2608 and so
    // counts as -2608; 260.85 gives 2608.5, which is not near a whole number and is truncated to
    // 2608.
    const double whole = std::fabs(steps - nearest) < 1e-3 ? nearest : std::trunc(steps);
    // Clamping before the cast keeps the double inside the int range, where the conversion is
    // defined. The range is symmetric, so -2147483648 is never returned.
    return static_cast<int>(std::clamp(whole, -2147483647.0, 2147483647.0));
}

TrackBarTriple TrackBarPositions(NavVector point, double unit) {
    return {TrackBarPosition(point.x, unit), TrackBarPosition(point.y, unit),
            TrackBarPosition(point.z, unit)};
}

bool LookDirection(NavVector camera, NavVector target, NavVector* direction) {
    const NavVector d = target - camera;
    const double length = Length(d);
    // Written as a negation so that a NaN length is also refused and leaves *direction untouched.
    if (!(length > 0))
        return false;
    *direction = d * (1.0 / length);
    return true;
}

int NearestSightStep(NavVector position, NavVector direction) {
    // The line of sight passes the origin once, so the distance falls and then rises: the search
    // ends. The bound only guards against a direction that is not finite.
    constexpr int MaxSteps = 10000000;
    // The loop stops at the first step whose successor is not strictly nearer. For position
    // (0,-10,0) and direction (0,1,0), the distances fall to 0 at a=10 and rise to 1 at a=11, so
    // the result is 10.
    int a = 1;
    while (a < MaxSteps && Length(position + direction * a) > Length(position + direction * (a + 1)))
        ++a;
    return a;
}

NavVector NearestSightPoint(NavVector position, NavVector direction) {
    return position + direction * NearestSightStep(position, direction);
}

int MouseTurnAngle(int last, int now) {
    // Division truncates toward zero: last - now = 3 gives 1, and -3 gives -1.
    return (last - now) / 2;
}

int MouseTurnAccumulator::turn(int last, int now) {
    m_pixels += last - now;
    // The remainder keeps the sign of the running sum and stays below 2 in size. Two 1-pixel moves
    // give 0 degrees and then 1, and a sum of -3 gives -1 degree, keeping -1 pixel.
    const int degrees = m_pixels / 2;
    m_pixels -= degrees * 2;
    return degrees;
}

NavVector OrbitPosition(NavVector camera, NavVector centre, double pitchDegrees, double turnDegrees,
                        double lowestZ) {
    const NavVector offset = camera - centre;
    const double distance = Length(offset);
    // A camera on the centre has no bearing or pitch, so it is returned unchanged.
    if (distance == 0)
        return camera;
    constexpr double pi = std::numbers::pi;
    constexpr double margin = 0.025; // radians short of straight above and below
    // Angle from straight above, and the bearing around the z axis.
    double polar = std::acos(std::clamp(offset.z / distance, -1.0, 1.0));
    double bearing = std::atan2(offset.y, offset.x);
    polar = std::clamp(polar + pitchDegrees * pi / 180.0, margin, pi - margin);
    bearing += turnDegrees * pi / 180.0;
    // floorCos is the cosine of the polar angle at which the camera's z equals lowestZ. When it is
    // 1 or more, the floor lies at or above the sphere's top and no limit applies.
    const double floorCos = (lowestZ - centre.z) / distance;
    if (floorCos < 1 && std::cos(polar) < floorCos)
        polar = std::max(margin, std::acos(std::max(floorCos, -1.0)));
    return centre + NavVector{std::sin(polar) * std::cos(bearing), std::sin(polar) * std::sin(bearing),
                              std::cos(polar)} *
                        distance;
}
