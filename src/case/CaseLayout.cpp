/*
 * Lays out the medal case from a member's decorations and writes the name plate's lines. Pieces
 * are gathered into blocks (a stacked column or a side-by-side run), blocks into an upper and a
 * lower row, and PlaceRow turns each row into CaseItems centred across the case. LayOutCase then
 * shares the height between the rows, enlarges sparse sets about the middle of the free area, and
 * keeps the plate, when asked for, at its own size at the foot.
 */
#include "case/CaseLayout.h"

#include "case/CaseGeometry.h"
#include "designer/SceneFileFrame.h"
#include "dress/DressDecorations.h"
#include "shell/Form1.h"
#include "shell/MemberVocabulary.h"

#include <algorithm>

namespace cg = casegeometry;

namespace {

// The footprint's offsets are added to the origin: a hanging medal at (10, 0) covers {-1.2, -47.5,
// 21.2, 1.4}.
CaseBox BoxAt(const cg::Footprint& f, double x, double z) {
    return {x + f.left, z + f.bottom, x + f.right, z + f.top};
}

// One item before it is placed: its footprint about its origin.
struct Piece {
    CaseItemKind kind;
    QString key;
    cg::Footprint footprint;
    // Set only for hanging medals, where it carries the award count into the CaseItem.
    int count = 0;
};

// Pieces standing one above the other (the rank insignia over the rack), or side by side
// (the hanging medals), or one piece.
struct Block {
    std::vector<Piece> pieces; // from the top, or from the left
    std::vector<double> gaps;  // between neighbours
    // True for a run: width sums the pieces and gaps, height is the tallest piece; false for a
    // column, the other way round.
    bool across = false;
    static double width(const Piece& p) { return p.footprint.right - p.footprint.left; }
    static double height(const Piece& p) { return p.footprint.top - p.footprint.bottom; }
    // Sums the chosen size of every piece plus the gaps between neighbours: a rank insignia over a
    // two-row rack is 27 + 5 + 9.15 = 41.15 high.
    double along(double (*size)(const Piece&)) const {
        double total = 0;
        for (size_t i = 0; i < pieces.size(); ++i)
            total += size(pieces[i]) + (i + 1 < pieces.size() ? gaps[i] : 0);
        return total;
    }
    double widest(double (*size)(const Piece&)) const {
        double most = 0;
        for (const Piece& p : pieces)
            most = std::max(most, size(p));
        return most;
    }
    double width() const { return across ? along(&Block::width) : widest(&Block::width); }
    double height() const { return across ? widest(&Block::height) : along(&Block::height); }
    // The gap given with the first piece is dropped, so gaps always holds one entry fewer than
    // pieces and gaps[i] lies between pieces i and i+1.
    void add(const Piece& piece, double gap) {
        if (!pieces.empty())
            gaps.push_back(gap);
        pieces.push_back(piece);
    }
};

struct Row {
    std::vector<Block> blocks;
    // One entry fewer than blocks, kept by add: gapsAfter[i] separates block i from block i+1.
    std::vector<double> gapsAfter;
    double width() const {
        double w = 0;
        for (size_t i = 0; i < blocks.size(); ++i)
            w += blocks[i].width() + (i + 1 < blocks.size() ? gapsAfter[i] : 0);
        return w;
    }
    double height() const {
        double h = 0;
        for (const Block& b : blocks)
            h = std::max(h, b.height());
        return h;
    }
    void add(Block block, double gapBefore = cg::ItemGap) {
        if (!blocks.empty())
            gapsAfter.push_back(gapBefore);
        blocks.push_back(std::move(block));
    }
};

Block Single(const Piece& piece) {
    return Block{{piece}, {}, false};
}

// The width counts four bars once any row is full, else only the rest: 6 places give 4 * 15.75 -
// 0.35 = 62.65, 3 give 46.9; two rows stand 9.15 high above the origin. It is called here only for
// a non-empty rack.
cg::Footprint RackFootprint(const RibbonRackLayout& rack) {
    const int full = static_cast<int>(rack.places.size()) / 4,
              rest = static_cast<int>(rack.places.size()) % 4;
    const double width = (full > 0 ? 4 : rest) * cg::RackPitchX - cg::RackGap;
    return {-width / 2, 0, width / 2, rack.rackRows * cg::RackPitchZ - cg::RackGap};
}

// Places a row's blocks centred across the case, each block centred in the row's height, whose
// top is `top`; a column's pieces centred on its middle, a run's pieces side by side.
void PlaceRow(const Row& row, double top, std::vector<CaseItem>& items) {
    // Starting half the row's width left of x = 0 centres the row on the case's middle.
    double left = -row.width() / 2;
    const double rowHeight = row.height();
    for (size_t b = 0; b < row.blocks.size(); ++b) {
        const Block& block = row.blocks[b];
        // Centres the block in the row's height: a 75 high block in a 95 high row starts 10 below
        // the row's top.
        const double blockTop = top - (rowHeight - block.height()) / 2;
        // The cursor runs rightward along x in a run and downward along z in a column.
        double cursor = block.across ? left : blockTop;
        for (size_t i = 0; i < block.pieces.size(); ++i) {
            const Piece& p = block.pieces[i];
            const double gap = i < block.gaps.size() ? block.gaps[i] : 0;
            double x = 0, z = 0;
            if (block.across) {
                // Subtracting the footprint's left puts the piece's left edge on the cursor.
                x = cursor - p.footprint.left;
                z = blockTop - (block.height() - Block::height(p)) / 2 - p.footprint.top;
                cursor += Block::width(p) + gap;
            } else {
                // Puts the piece's footprint middle on the block's middle, so an asymmetric
                // footprint still stands centred.
                x = left + block.width() / 2 - (p.footprint.left + p.footprint.right) / 2;
                // The piece's top edge sits on the cursor, which then moves down past the piece
                // and the gap to the next one.
                z = cursor - p.footprint.top;
                cursor -= Block::height(p) + gap;
            }
            items.push_back({p.kind, p.key, x, z, BoxAt(p.footprint, x, z), p.count});
        }
        // Moves past this block and the gap that follows it; the last block has none.
        left += block.width() + (b < row.gapsAfter.size() ? row.gapsAfter[b] : 0);
    }
}

} // namespace

// Assigning to the base part copies the dress record; the callsign stays empty when there is no
// main window.
CaseMember CaseMemberFromMainWindow() {
    CaseMember member;
    static_cast<DressMember&>(member) = DressMemberFromMainWindow();
    if (Form1)
        member.callsign = Form1->Callsign();
    return member;
}

// Returns the first item of the kind; an empty key matches any key, as CasePlateText uses it.
const CaseItem* CaseLayout::find(CaseItemKind kind, const QString& key) const {
    for (const CaseItem& item : items)
        if (item.kind == kind && (key.isEmpty() || item.key == key))
            return &item;
    return nullptr;
}

CaseBox CaseInterior() {
    return {-cg::InteriorWidth / 2, -cg::InteriorHeight / 2, cg::InteriorWidth / 2, cg::InteriorHeight / 2};
}

// The interior shrunk by the margin on every side: x from -168 to 168, z from -118 to 118.
CaseBox CaseUsableArea() {
    const CaseBox inside = CaseInterior();
    return {inside.left + cg::Margin, inside.bottom + cg::Margin, inside.right - cg::Margin,
            inside.top - cg::Margin};
}

// With the caption "Grand Admiral (GA)" and an empty name the line is "Grand Admiral", with no
// trailing space; an unknown rank index leaves only the name.
QStringList NamePlateLines(const CaseMember& member) {
    // The captions carry the abbreviation in brackets: "Grand Admiral (GA)".
    auto withoutAbbreviation = [](const char* caption) {
        QString text = QString::fromUtf8(caption);
        // Cuts at the first " ("; a caption without one is kept whole.
        const qsizetype bracket = text.indexOf(QLatin1String(" ("));
        return bracket < 0 ? text : text.left(bracket);
    };
    QStringList lines;
    const vocabulary::Rank* rank = vocabulary::RankByIndex(member.rankIndex);
    const QString name = member.name.trimmed();
    const QString rankAndName =
        (rank ? withoutAbbreviation(rank->caption) + (name.isEmpty() ? QString() : QStringLiteral(" "))
              : QString()) +
        name;
    if (!rankAndName.isEmpty())
        lines << rankAndName;
    if (!member.callsign.trimmed().isEmpty())
        lines << QStringLiteral("\u201C") + member.callsign.trimmed() + QStringLiteral("\u201D");
    if (const vocabulary::Position* position = vocabulary::PositionByIndex(member.positionIndex))
        lines << QString::fromUtf8(position->caption);
    return lines;
}

std::vector<PlateLine> NamePlateLineLayout(const QStringList& lines) {
    // The block's height counts 10 for the first line and 7.8 plus a gap of 1 for each other;
    // three lines give 27.6, so the top is 13.8 and the baselines fall at 6.6, -2.816 and -11.616.
    // No lines give an empty layout.
    constexpr double nameSize = 10.0, lineSize = 7.8, gap = 1.0, ascent = 0.72;
    std::vector<PlateLine> out;
    double height = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        height += (i == 0 ? nameSize : lineSize) + (i > 0 ? gap : 0);
    double top = height / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double size = i == 0 ? nameSize : lineSize;
        out.push_back({lines[i], size, top - ascent * size});
        top -= size + gap;
    }
    return out;
}

CaseLayout LayOutCase(const CaseMember& member, bool namePlate) {
    CaseLayout layout;
    // The rack is laid out first: its places decide whether it appears and how large its footprint
    // is.
    layout.rack = LayOutRibbonRack(RibbonListFor(member));

    // The upper row: the neck orders on their ribbons at either end, between them the
    // honor-guard badge beside the rank insignia over the ribbon rack.
    const bool cross = member.decoration(QStringLiteral("IC")) > 0;
    const bool grandOrder = member.decoration(QStringLiteral("GOE")) > 0;
    Row upper;
    // The order of adding is the order from the left: the cross, the badge, the rank and rack
    // column, the Grand Order.
    if (cross)
        upper.add(Single({CaseItemKind::NeckOrder, QStringLiteral("ic"), cg::NeckOrderFootprint}));
    const HonorGuardBadge badge = HonorGuardBadgeFor(member.fchg);
    if (badge.worn())
        upper.add(Single({CaseItemKind::HonorGuardBadge, badge.sceneName, cg::HonorGuardFootprint}));
    Block rankAndRack;
    if (member.rankIndex >= 0)
        rankAndRack.add(
            {CaseItemKind::RankInsignia, RankAbbreviation(member.rankIndex), cg::RankInsigniaFootprint}, 0);
    // The rank-to-rack gap is kept only when the insignia stands above; a rack alone drops it.
    if (!layout.rack.places.empty())
        rankAndRack.add({CaseItemKind::RibbonRack, QStringLiteral("rack"), RackFootprint(layout.rack)},
                        cg::RankAboveRack);
    if (!rankAndRack.pieces.empty())
        upper.add(rankAndRack);
    if (grandOrder)
        upper.add(Single({CaseItemKind::NeckOrder, QStringLiteral("goe"), cg::NeckOrderFootprint}));

    // The lower row: the hanging medals side by side in wearing order, the breast stars at
    // either side of them.
    Row lower;
    if (member.decoration(QStringLiteral("MoH")) > 0)
        lower.add(Single({CaseItemKind::BreastStar, QStringLiteral("moh"), cg::BreastStarFootprint}));
    Block medals;
    medals.across = true;
    for (const WornMedal& worn : WornHangingMedals(member))
        medals.add({CaseItemKind::HangingMedal, QLatin1String(HangingMedals[worn.order].key),
                    cg::HangingMedalFootprint, worn.count},
                   cg::HangingMedalGap);
    if (!medals.pieces.empty())
        lower.add(medals);
    if (member.decoration(QStringLiteral("OoR")) > 0)
        lower.add(Single({CaseItemKind::BreastStar, QStringLiteral("oor"), cg::BreastStarFootprint}));

    const CaseBox usable = CaseUsableArea();
    double bottom = usable.bottom;
    // The plate's bottom edge rests on the usable area: z = -118 + 18 = -100, its top at -82, and
    // the rows end 14 higher, at -68. It goes straight into the layout, so the scaling below never
    // reaches it.
    if (namePlate) {
        layout.plateLines = NamePlateLines(member);
        const double z = usable.bottom - cg::NamePlateFootprint.bottom;
        layout.items.push_back(
            {CaseItemKind::NamePlate, QStringLiteral("plate"), 0, z, BoxAt(cg::NamePlateFootprint, 0, z)});
        bottom = layout.items.back().box.top + cg::ItemGap;
    }

    // The rows share the height evenly: equal room above, between and below them. Few
    // decorations are laid out in a smaller case of the same middle and then scaled up with it,
    // so that they fill the width or the height of the case to about the same part as a full set.
    std::vector<const Row*> rows;
    // An empty row takes no share of the height.
    for (const Row* row : {&upper, &lower})
        if (!row->blocks.empty())
            rows.push_back(row);
    double total = 0, widest = 0;
    for (const Row* row : rows) {
        total += row->height();
        widest = std::max(widest, row->width());
    }
    const double areaWidth = usable.width(), areaHeight = usable.top - bottom;
    const double middle = (usable.top + bottom) / 2;
    double scale = 1;
    // The smaller of the width's and the height's ratios, kept between 1 and the maximum: widest
    // 100 and total 80 without a plate give min(2.688, 2.065) = 2.065. A set that already
    // overfills gets 1 and is never shrunk; no decorations keep 1.
    if (total > 0 && widest > 0)
        scale =
            std::clamp(std::min(0.8 * areaWidth / widest, 0.7 * areaHeight / total), 1.0, MaxDecorationScale);
    // The bounds are drawn toward the middle by the scale, the rows placed at natural size inside
    // them, and then everything scaled back out so they reach the real bounds: with middle 25 and
    // scale 2 the top becomes 25 + 93 / 2 = 71.5.
    const double top = middle + (usable.top - middle) / scale;
    const double low = middle + (bottom - middle) / scale;
    // The free height is split into equal shares above, between and below the rows; clamped at
    // zero, so rows taller than the room stand with no space between them.
    const double space = std::max(0.0, (top - low - total) / (rows.size() + 1));
    std::vector<CaseItem> placed;
    double rowTop = top - space;
    for (const Row* row : rows) {
        PlaceRow(*row, rowTop, placed);
        rowTop -= row->height() + space;
    }
    // Across, the scale is about x = 0, the case's middle; upward, about the middle of the free
    // area.
    auto scaledZ = [&](double z) { return middle + (z - middle) * scale; };
    for (CaseItem& item : placed) {
        item.x *= scale;
        item.z = scaledZ(item.z);
        item.box = {item.box.left * scale, scaledZ(item.box.bottom), item.box.right * scale,
                    scaledZ(item.box.top)};
    }
    layout.scale = scale;
    // Putting the rows before the plate keeps items row by row from the top, with the plate last.
    layout.items.insert(layout.items.begin(), placed.begin(), placed.end());
    return layout;
}
