/*
 * Builds pieces of ray tracer scene text for the preview studio. Each function fills its numbers
 * into a template with QString::arg and leaves the &NAME& markers in the text as they are, so the
 * pieces are joined into a scene before those markers are replaced.
 */
#include "datagen/geometry/StudioScene.h"

#include "datagen/geometry/Model.h"

#include <cmath>

namespace geometry {

double PreviewAngleOfView(double width) {
    constexpr double focalLength = 115.470054626465, dpi = 96;
    // Example: width 400 gives 400 * 25.4 / (4 * 115.47 * 96) ≈ 0.229, and atan of that is about
    // 0.2253 rad, so the result is about 25.8°.
    return 2 * std::atan(width * 25.4 / (4 * focalLength * dpi)) * 180.0 / Pi;
}

QString PreviewCamera(double horizontalAngle) {
    return QStringLiteral("camera {\n"
                          "  perspective\n"
                          "  location <&CAMERA&>\n"
                          "  right -x*image_width/image_height\n"
                          "  sky z\n"
                          "  angle %1\n"
                          "  look_at <&TARGET&>\n"
                          "}\n")
        .arg(PovNumber(horizontalAngle, 3));
}

QString PreviewLight(const QString& colour, int size, int samples) {
    // Both area_light axes take %2, so the light is a square in the x-z plane. For example, size
    // 20 and samples 5 give <20, 0, 0>, <0, 0, 20>, 5, 5.
    return QStringLiteral("light_source {\n"
                          "  <&LIGHT&>\n"
                          "  color %1\n"
                          "  area_light <%2, 0, 0>, <0, 0, %2>, %3, %3\n"
                          "  adaptive 0 jitter circular orient\n"
                          "  &SHADOWLESS&\n"
                          "}\n")
        .arg(colour, QString::number(size), QString::number(samples));
}

QString ReflectionSky(const std::vector<std::pair<double, double>>& greys) {
    // Three entries of the colour map a line.
    QString map;
    for (size_t i = 0; i < greys.size(); ++i) {
        // Each line starts with an eight-space indent and entries on it are separated by one
        // space. A line ends after every third entry and after the last, so four entries make
        // lines of 3 and 1, and an empty list leaves the colour map empty.
        map += i % 3 == 0 ? QStringLiteral("        ") : QStringLiteral(" ");
        map += QStringLiteral("[%1 srgb %2]").arg(PovNumber(greys[i].first), PovNumber(greys[i].second));
        if (i % 3 == 2 || i + 1 == greys.size())
            map += QLatin1Char('\n');
    }
    // The z gradient runs 0..1 over one unit, so scaling it by 40000 and shifting it down 20000
    // spans the sphere from z = -20000 to 20000.
    return QStringLiteral("sphere {\n"
                          "  0, 20000 hollow no_image no_shadow\n"
                          "  texture {\n"
                          "    pigment {\n"
                          "      gradient z\n"
                          "      color_map {\n") +
           map +
           QStringLiteral("      }\n"
                          "      scale 40000 translate -20000 * z\n"
                          "    }\n"
                          "    finish { emission 1 diffuse 0 }\n"
                          "  }\n"
                          "}\n");
}

} // namespace geometry
