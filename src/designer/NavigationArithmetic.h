#pragma once

#include <QString>

// The arithmetic of the designers' preview navigation: track-bar positions are integers, a scene
// coordinate is position x unit (0.1 for the uniforms, 0.01 for the helmet).

// A point or direction of the scene in double precision.
struct NavVector {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline NavVector operator+(NavVector a, NavVector b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline NavVector operator-(NavVector a, NavVector b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline NavVector operator*(NavVector a, double f) {
    return {a.x * f, a.y * f, a.z * f};
}
double Length(NavVector v);

// Three track-bar positions (X, Y, Z).
struct TrackBarTriple {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const TrackBarTriple&, const TrackBarTriple&) = default;
};

// The scene point of three track-bar positions.
NavVector TrackBarPoint(TrackBarTriple positions, double unit);

// The number shown for a track bar: position x unit as the shortest decimal text (at most 15
// significant digits, no exponent, no trailing zeros, "." as decimal point whatever the locale).
// -2608 x 0.1 gives "-260.8"; 2090 x 0.1 gives "209".
QString TrackBarNumberText(int position, double unit);

// A position label's caption: "X: -260.8". axis is 'X', 'Y' or 'Z'.
QString TrackBarCaption(char axis, int position, double unit);

// The track-bar position of a scene coordinate: coordinate x (1 / unit), cut to its whole part
// toward zero. A product that lies within a thousandth of a step of a whole number counts as that
// number, so the noise of single-precision storage (-260.8 held as -260.79999) does not move the
// track bar by a step each time the camera is read back.
int TrackBarPosition(double coordinate, double unit);
TrackBarTriple TrackBarPositions(NavVector point, double unit);

// Unit direction from the camera towards the look-at point; false (direction untouched) when the
// two coincide and the direction has no value.
bool LookDirection(NavVector camera, NavVector target, NavVector* direction);

// The whole number of unit steps a >= 1 along the line of sight (position + direction x a) that
// comes nearest to the scene origin: a starts at 1 and grows while the next step comes nearer.
// A camera looking away from the origin gives 1.
int NearestSightStep(NavVector position, NavVector direction);
// The point of that step: the look-at point after a drag or key step.
NavVector NearestSightPoint(NavVector position, NavVector direction);

// Where an orbit step takes the camera: around the centre, with the scene's z axis as up. The
// pitch (degrees) swings the camera over the centre (positive: down, stopping short of straight
// above and below), the turn (degrees) around the z axis, at the same distance. The camera never
// goes below lowestZ while the orbit's sphere reaches above it (a floor under the object).
NavVector OrbitPosition(NavVector camera, NavVector centre, double pitchDegrees, double turnDegrees,
                        double lowestZ);

// Degrees a mouse move turns by: half the difference (last - now), the division truncated toward
// zero, so a one-pixel move turns by nothing.
int MouseTurnAngle(int last, int now);

// The turns of a drag along one mouse axis, half a degree per pixel in whole degrees: the pixels a
// move leaves over (less than a degree) are kept for the next move, so that many small moves turn
// as far as one large move of the same length. A single move turns as MouseTurnAngle says.
class MouseTurnAccumulator {
public:
    // Degrees for a move from last to now (sign as MouseTurnAngle).
    int turn(int last, int now);
    // Forgets the pixels kept over (a new drag starts).
    void reset() { m_pixels = 0; }

private:
    int m_pixels = 0;
};
