/*
 * Maps each ribbon key and each medal cloth key to a ribbon design: the stripes across it, whether
 * they run at a slant, and an optional mark with its colour and count. RibbonKeys builds the fixed
 * key list once. RibbonDesignOf checks a key against that list, takes the grade after the first
 * '-', picks the stripe layout by the key's prefix and adds the grade's mark through Marked. Most
 * layouts are written as half a ribbon and mirrored by Symmetric, and Metal turns a grade's first
 * letter into a colour. Unknown keys, cloths and metal letters throw std::invalid_argument.
 */
#include "datagen/dress/DecorationRibbons.h"

#include <algorithm>
#include <stdexcept>

namespace decoration {

namespace {

// A ribbon the same on both halves: the stripes from the edge to the middle, the last one the
// middle stripe.
std::vector<Stripe> Symmetric(std::vector<Stripe> half) {
    // Appends the half again in reverse order, skipping its last stripe, so the middle stripe
    // appears once; {A, B, C} becomes A, B, C, B, A. The half must hold at least one stripe.
    std::vector<Stripe> all = half;
    for (auto it = half.rbegin() + 1; it != half.rend(); ++it)
        all.push_back(*it);
    return all;
}

// The metals and stones of the grade marks.
constexpr unsigned Bronze = 0xA8672F, Silver = 0x9EA4AC, Gold = 0xF2C230, Platinum = 0xE6EEF8,
                   Emerald = 0x1FB45C, Diamond = 0xA8F0FF, Copper = 0xC8743A, Iron = 0x585858,
                   Titanium = 0x8FA6C8, Ruby = 0xE0203C, White = 0xFFFFFF, Black = 0x101010;

// Reads the first letter of a grade, so "moi-gc" gives Gold and "is-pw" gives Platinum. Only these
// six codes are accepted; Copper, Iron, Titanium and Ruby are used directly by the "loc" grades
// and never reach this switch.
unsigned Metal(char code) {
    switch (code) {
    case 'b':
        return Bronze;
    case 's':
        return Silver;
    case 'g':
        return Gold;
    case 'p':
        return Platinum;
    case 'e':
        return Emerald;
    case 'd':
        return Diamond;
    default:
        throw std::invalid_argument("unknown metal");
    }
}

// The design keeps its defaults: no slant, no mark and a mark count of 1.
RibbonDesign Plain(std::vector<Stripe> stripes) {
    RibbonDesign d;
    d.stripes = std::move(stripes);
    return d;
}

// Takes the design by value, so the const bases below are copied and stay unmarked; only the pips
// pass a count other than 1.
RibbonDesign Marked(RibbonDesign d, RibbonMark mark, unsigned rgb, int count = 1) {
    d.mark = mark;
    d.markRgb = rgb;
    d.markCount = count;
    return d;
}

// A string shorter than the prefix compares unequal, so it yields false. The prefix tests in
// RibbonDesignOf therefore also match graded keys: "moi" matches "moi-bc".
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// The list is built on the first call only, and every later call returns the same vector. Its 36
// literal keys plus the 19 echelon keys make the 55 promised in the header.
const std::vector<std::string>& RibbonKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {
            "moi",     "moi-bc",  "moi-gc",  "moi-pc",  "moi-ec",  "moi-dc", "mot-bh", "mot-gh", "mot-rh",
            "is-bw",   "is-sw",   "is-gw",   "is-pw",   "is-br",   "is-sr",  "is-gr",  "is-pr",  "loc",
            "loc-cs",  "loc-is",  "loc-ts",  "loc-rs",  "loc-ps",  "dfc",    "dfc-bw", "dfc-sw", "dfc-gw",
            "moc-boc", "moc-soc", "moc-goc", "moc-poc", "moc-doc", "cos",    "coe",    "col",    "cob"};
        // Appends "ov-1e" through "ov-19e".
        for (int n = 1; n <= 19; ++n)
            k.push_back("ov-" + std::to_string(n) + "e");
        return k;
    }();
    return keys;
}

RibbonDesign RibbonDesignOf(const std::string& key) {
    // The key is checked against RibbonKeys first, so the grade letters read below always exist
    // for the families that need them.
    if (std::find(RibbonKeys().begin(), RibbonKeys().end(), key) == RibbonKeys().end())
        throw std::invalid_argument("unknown ribbon key " + key);
    // The grade is the text after the first '-', and it is empty when there is no dash: "moi"
    // gives "", "loc-ts" gives "ts" and "ov-12e" gives "12e".
    const std::string grade =
        key.find('-') == std::string::npos ? std::string() : key.substr(key.find('-') + 1);
    // Plain "moi" has no mark. Each graded key gets a cluster in the metal of its grade's first
    // letter, so "moi-ec" gets Emerald.
    if (StartsWith(key, "moi")) {
        const RibbonDesign base =
            Plain(Symmetric({{3, 0x14245E}, {1.5, 0xD4A017}, {9, 0xA01020}, {1.6, White}, {4, 0x3A7BD5}}));
        // Clusters: bronze, gold, platinum, emerald, diamond.
        return grade.empty() ? base : Marked(base, RibbonMark::Cluster, Metal(grade[0]));
    }
    if (StartsWith(key, "mot")) {
        // "bh" and "rh" choose their own field colour; any other grade ("gh") gets the third one.
        // This family never carries a mark.
        const unsigned field = grade == "bh" ? 0x1F4FC0 : (grade == "rh" ? 0xC41E2A : 0x23903A);
        return Plain(Symmetric({{2, White}, {5, field}, {2, Black}, {4, field}, {1.5, White}}));
    }
    if (StartsWith(key, "is")) {
        const RibbonDesign base =
            Plain(Symmetric({{2, 0xD4A017}, {4, 0x2B2B30}, {1.2, White}, {7, 0x44618A}}));
        // A second grade letter of 'w' gives wings and anything else ('r') a rosette; the first
        // letter gives the metal. "is-sr" is a silver rosette.
        return Marked(base, grade[1] == 'w' ? RibbonMark::Wings : RibbonMark::Rosette, Metal(grade[0]));
    }
    if (StartsWith(key, "loc")) {
        const RibbonDesign base =
            Plain(Symmetric({{2, 0xF3E5AB}, {2, 0xB22222}, {2.5, 0xF3E5AB}, {10, 0x145A32}}));
        if (grade.empty())
            return base;
        // "ps" is the only grade left after the four tests, so it takes the final Platinum.
        const unsigned colour = grade == "cs"   ? Copper
                                : grade == "is" ? Iron
                                : grade == "ts" ? Titanium
                                : grade == "rs" ? Ruby
                                                : Platinum;
        return Marked(base, RibbonMark::Star, colour);
    }
    if (StartsWith(key, "dfc")) {
        // Written out in full rather than mirrored; the list already reads the same from either
        // edge.
        RibbonDesign base = Plain({{1.5, 0xD4A017},
                                   {3, 0x5B2C83},
                                   {3, White},
                                   {3, 0x5B2C83},
                                   {3, White},
                                   {3, 0x5B2C83},
                                   {3, White},
                                   {3, 0x5B2C83},
                                   {1.5, 0xD4A017}});
        base.diagonal = true;
        return grade.empty() ? base : Marked(base, RibbonMark::Wings, Metal(grade[0]));
    }
    if (StartsWith(key, "moc")) {
        const RibbonDesign base = Plain(Symmetric({{2, Black}, {3, 0xD4A017}, {2, Black}, {9, 0x8B0A14}}));
        // Every "moc" key is graded, so a cluster is always added; "moc-doc" gives Diamond.
        return Marked(base, RibbonMark::Cluster, Metal(grade[0]));
    }
    if (key == "cos")
        return Plain(Symmetric({{3, 0x1B4F72}, {2, 0xF4D03F}, {3, 0x1B4F72}, {2, 0xF4D03F}, {4, 0x1B4F72}}));
    if (key == "coe")
        return Plain(Symmetric({{2, Black}, {4, 0xE74C3C}, {1.5, White}, {3, 0xE74C3C}, {3, Black}}));
    if (key == "col")
        return Plain(Symmetric({{5, 0x196F3D}, {2, White}, {2, 0x196F3D}, {2, White}, {4, 0xC0392B}}));
    if (key == "cob")
        return Plain(Symmetric({{2, 0xF0F0F0}, {6, 0x6C3483}, {2, 0xF0F0F0}, {3, 0xD4AC0D}}));
    // Order of the Vanguard, echelon n: one to five pips of bronze, silver, gold or platinum.
    const int n = std::stoi(key.substr(3));
    // Any key reaching this point is an "ov-Ne" key; substr(3) gives "12e", and stoi reads 12 and
    // stops at the 'e'.
    const unsigned pipColours[4] = {Bronze, Silver, Gold, Platinum};
    const RibbonDesign base =
        Plain(Symmetric({{2, 0xC9A227}, {3, 0x0B0B0B}, {1.5, 0xC0C0C0}, {10, 0x7B1E1E}}));
    // The echelon picks the pip colour in groups of five and the pip count within its group. n =
    // 12 gives index 11 / 5 = 2, Gold, with 11 % 5 + 1 = 2 pips. n = 6 gives Silver with 1 pip,
    // and n = 19 gives Platinum with 4 pips.
    return Marked(base, RibbonMark::Pips, pipColours[(n - 1) / 5], (n - 1) % 5 + 1);
}

// These cloth keys are a separate set from RibbonKeys and are not checked against it. Any other
// key falls through to the throw.
RibbonDesign MedalClothDesign(const std::string& key) {
    if (key == "gs")
        return Plain(Symmetric({{2, 0xD4A017}, {5, 0xB01820}, {2, White}, {3, 0xB01820}, {2, 0xD4A017}}));
    if (key == "ss")
        return Plain(Symmetric({{3, 0x1F3A93}, {2, White}, {3, 0xA0A0A8}, {4, 0x1F3A93}, {2, White}}));
    if (key == "bs")
        return Plain(Symmetric({{2, 0x7B3F00}, {6, 0xC0392B}, {2, White}, {4, 0x1A5276}}));
    if (key == "pc")
        return Plain(Symmetric({{4, 0x0E6655}, {2, 0xE5C07B}, {3, 0x0E6655}, {4, 0xF7F1E3}}));
    if (key == "ism")
        return Plain(Symmetric({{2, White}, {4, 0x17202A}, {2, 0xC0392B}, {6, 0x2E4053}}));
    if (key == "ic")
        return Plain(Symmetric({{1.5, 0xD4A017}, {1, 0x8B0A14}, {1, White}, {10, 0xA8101C}}));
    if (key == "goe")
        return Plain(Symmetric({{1.5, White}, {1, 0x3B0A52}, {1, 0xC0C0C0}, {7, 0x4A1466}, {1.5, 0xD4A017}}));
    throw std::invalid_argument("unknown medal cloth " + key);
}

// Every dash is replaced, so "ov-12e" becomes "T_r_ov_12e" and "moi-gc" becomes "T_r_moi_gc".
std::string RibbonTextureName(const std::string& key) {
    std::string name = "T_r_" + key;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

} // namespace decoration
