#pragma once

#include <string>
#include <vector>

namespace decoration {

// One stripe of a ribbon, across it from the wearer's right edge; widths are relative.
struct Stripe {
    double width;
    unsigned rgb; // 0xRRGGBB
};

// What a ribbon carries over its stripes: the decoration's grade or the echelon.
enum class RibbonMark { None, Cluster, Wings, Rosette, Star, Pips };

struct RibbonDesign {
    std::vector<Stripe> stripes;
    bool diagonal = false; // stripes running across the ribbon at a slant
    RibbonMark mark = RibbonMark::None;
    unsigned markRgb = 0;
    int markCount = 1; // pips
};

// The 55 ribbon keys in the order the designer's material library lists them.
const std::vector<std::string>& RibbonKeys();
// The design of a ribbon key; throws std::invalid_argument for an unknown key.
RibbonDesign RibbonDesignOf(const std::string& key);
// The cloth of a hanging medal ("gs", "ss", "bs", "pc", "ism") and of a neck order ("ic", "goe").
RibbonDesign MedalClothDesign(const std::string& key);

// The scene's name of a key's texture: "T_r_" with "_" for "-".
std::string RibbonTextureName(const std::string& key);

} // namespace decoration
