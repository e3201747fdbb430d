#pragma once

#include "dress/DressMember.h"
#include "dress/DressRibbons.h"

#include <QString>
#include <QStringList>

#include <vector>

// The medal case as plain values: which decorations a member holds, where each stands on the
// velvet lining, and what the name plate says. The preview and the scene writer both place their
// objects from this one layout.

// The member as the case shows it: the record the dress reads, and the callsign.
struct CaseMember : DressMember {
    QString callsign;
};
// The member as the main window holds it now.
CaseMember CaseMemberFromMainWindow();

enum class CaseItemKind {
    HonorGuardBadge,
    RankInsignia,
    RibbonRack,
    BreastStar,
    NeckOrder,
    HangingMedal,
    NamePlate
};

// A rectangle on the lining (x across, z up), in millimetres.
struct CaseBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
    bool overlaps(const CaseBox& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    bool contains(const CaseBox& other) const {
        return other.left >= left && other.right <= right && other.bottom >= bottom && other.top <= top;
    }
};

struct CaseItem {
    CaseItemKind kind;
    // What it is: the medal key "gs" .. "ism", "ic" or "goe", "moh" or "oor", the badge's scene
    // name ("gall"), the rank abbreviation ("GA"), "rack", "plate".
    QString key;
    double x = 0, z = 0; // where its mesh origin stands on the lining
    CaseBox box;         // what it covers
    int count = 0;       // a hanging medal's award count
};

struct CaseLayout {
    std::vector<CaseItem> items; // row by row from the top, left to right
    // The decorations stand this many times their own size (the plate at its own): a few
    // decorations are shown larger so that they fill the case. Positions and boxes include it;
    // each decoration's mesh, and the offsets within it, are scaled by it about its origin.
    double scale = 1;
    RibbonRackLayout rack;  // the ribbons on the rack, as the dress wears them
    QStringList plateLines; // the name plate's engraving, from the top
    const CaseItem* find(CaseItemKind kind, const QString& key = QString()) const;
};

// The lining's face, and the part of it the decorations may use.
CaseBox CaseInterior();
CaseBox CaseUsableArea();

// The name plate's lines: the rank and name, the callsign, the position (the main window's
// captions); a line without a value is left out.
QStringList NamePlateLines(const CaseMember& member);

// A line of the name plate as it is engraved: its em height and the height of its baseline above
// the plate's middle, in millimetres. The name stands largest; the lines stand centred as a block.
struct PlateLine {
    QString text;
    double size = 0;
    double baseline = 0;
};
std::vector<PlateLine> NamePlateLineLayout(const QStringList& lines);

// Lays out every decoration the member holds in two rows and the plate: above, the neck orders at
// either end round the honor-guard badge and the rank insignia over the ribbon rack; below, the
// hanging medals between the breast stars; with `namePlate` the plate at the foot. Each row is centred across
// the case and the rows share the height evenly, so any choice of decorations stands balanced. Rows
// that would leave most of the case empty are scaled up together, at most MaxDecorationScale times.
inline constexpr double MaxDecorationScale = 2.5;
CaseLayout LayOutCase(const CaseMember& member, bool namePlate);
