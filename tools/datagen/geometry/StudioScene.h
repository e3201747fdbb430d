#pragma once

#include <QString>

#include <utility>
#include <vector>

// Pieces of the scene templates that set up the studio round a piece the way the preview shows
// it: its camera, its light and a sky that only the reflections see. Each is a block of scene
// text ending with a line break.
namespace geometry {

// The horizontal angle of view (degrees) of a preview `width` pixels wide at the designers' focal
// length. The preview's near plane stands at f * 2 * 96 / (25.4 * M) and spans W / M across, where
// M is the larger side of the view; for a view taller than wide the angle depends on the width only.
double PreviewAngleOfView(double width);

// The preview's camera: its place and look-at point from the markers &CAMERA& and &TARGET&, its
// horizontal angle of view in degrees. Its right vector points to -x, since the ray tracer counts
// left-handed where the preview counts right-handed; so both show the same picture.
QString PreviewCamera(double horizontalAngle);

// The preview's light at &LIGHT& in `colour` (scene text): a square area light `size` across of
// `samples` by `samples` lights, for soft shadow edges; &SHADOWLESS& turns its shadows off.
QString PreviewLight(const QString& colour, int size, int samples);

// A sphere round the scene, seen only in reflections, that glows in a grey gradient from below
// the horizon to above it: (place 0..1 from bottom to top, grey level) in rising order.
QString ReflectionSky(const std::vector<std::pair<double, double>>& greys);

} // namespace geometry
