/*
 * Turns a CaseLayout and the case's choices into scene text and writes the case's scene file.
 * CaseDecorationsText gives one object per decoration, each built about its origin, then scaled by
 * the layout's scale and moved to its place; CasePlateText carves the engraved lines out of the
 * plate body. CaseSceneMarkers adds the case's markers after the stage markers, and
 * WriteCaseSceneFile hands them to WriteSceneFile with the title and comment box.
 */
#include "case/CaseSceneWriter.h"

#include "case/CaseGeometry.h"
#include "designer/SceneString.h"
#include "dress/DressDecorations.h"

namespace cg = casegeometry;

namespace {

// A scene number: '.' as decimal point, at most three decimals, no trailing zeros.
QString Number(double value) {
    // Rounds to three decimals and then trims: 2.500 gives "2.5", 10.000 gives "10", and -0.0004
    // gives "-0.000", trimmed to "-0" and returned as "0". The loop stops once the point is gone,
    // so integer zeros stay.
    QString text = QString::number(value, 'f', 3);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString At(double x, double y, double z) {
    return QStringLiteral("<%1, %2, %3>").arg(Number(x), Number(y), Number(z));
}

// An unknown key gives null, and the medal is then left out of the scene.
const HangingMedal* MedalByKey(const QString& key) {
    for (const HangingMedal& medal : HangingMedals)
        if (key == QLatin1String(medal.key))
            return &medal;
    return nullptr;
}

} // namespace

QString CaseSceneTitle(const CaseSceneValues& values) {
    // A negative rank index leaves out the abbreviation and its space.
    const QString rank =
        values.member.rankIndex >= 0 ? RankAbbreviation(values.member.rankIndex) + u' ' : QString();
    return QStringLiteral("Varn Corps Medal Case of ") + rank + values.member.name;
}

QString CaseDecorationsText(const CaseLayout& layout) {
    // Each decoration is made about its origin, then scaled with the layout and set in its place.
    const QString scale = Number(layout.scale);
    QString out;
    for (const CaseItem& item : layout.items) {
        const QString upper = item.key.toUpper();
        // Scaling comes before the translation, so the mesh grows about its own origin while the
        // position, already scaled by the layout, is not scaled again.
        const QString place = QStringLiteral("scale %1 translate %2").arg(scale, At(item.x, 0, item.z));
        switch (item.kind) {
        case CaseItemKind::HangingMedal: {
            const HangingMedal* medal = MedalByKey(item.key);
            if (!medal)
                break;
            // The medal's index in HangingMedals picks its body drop; the body is set that far
            // below the ribbon's origin and MedalBodyForward toward the viewer at -y.
            const int order = static_cast<int>(medal - HangingMedals.data());
            out +=
                QStringLiteral("object { HangingMedal(T_medal_%1, T_%2, %3,\n  transform { translate 0 },\n  "
                               "%4_BODY, transform { translate %5 })\n  %6 }\n")
                    .arg(item.key, QLatin1String(medal->metal))
                    .arg(SceneDeviceCount(item.count))
                    .arg(upper, At(0, -cg::MedalBodyForward, -cg::MedalBodyDrop[order]), place);
            break;
        }
        case CaseItemKind::NeckOrder:
            out +=
                QStringLiteral("object { CaseNeckOrder(T_neck_%1, T_%2, CASE_%3, 0, 0) %4 }\n")
                    .arg(item.key,
                         item.key == QLatin1String("ic") ? QStringLiteral("gold") : QStringLiteral("silver"),
                         upper, place);
            break;
        case CaseItemKind::BreastStar:
            out += QStringLiteral("object { CASE_%1 %2 }\n").arg(upper, place);
            break;
        case CaseItemKind::HonorGuardBadge:
            out +=
                QStringLiteral("object { %1 transform { DR_BadgePlace inverse } %2 }\n").arg(item.key, place);
            break;
        case CaseItemKind::RankInsignia:
            // The plate first takes the dress designer's scale, then the layout's scale and place.
            out += QStringLiteral("object { DR_RANK_%1 scale %2 %3 }\n")
                       .arg(upper, Number(cg::RankPlateScale), place);
            break;
        case CaseItemKind::RibbonRack:
            // One object per ribbon, every one with the rack's single placement; '-' in a key
            // becomes '_' in its texture name.
            for (const RibbonPlace& ribbon : layout.rack.places)
                out += QStringLiteral("object { P_cr%1 texture { T_r_%2 } %3 }\n")
                           .arg(ribbon.object)
                           .arg(QString(ribbon.key).replace(u'-', u'_'), place);
            break;
        case CaseItemKind::NamePlate:
            break; // CasePlateText
        }
    }
    return out;
}

QString CasePlateText(const CaseLayout& layout) {
    // A layout made without the plate has no plate item, and the text is empty.
    const CaseItem* plate = layout.find(CaseItemKind::NamePlate);
    if (!plate)
        return {};
    QString out = QStringLiteral("difference {\n  CasePlateBody()\n");
    for (const PlateLine& line : NamePlateLineLayout(layout.plateLines))
        out += QStringLiteral("  CasePlateLine(%1, %2, %3)\n")
                   .arg(SceneTextLiteral(line.text), Number(line.size), Number(line.baseline));
    // The plate is translated but not scaled, matching the layout, which leaves it at its own
    // size.
    return out + QStringLiteral("  translate %1\n}\n").arg(At(plate->x, 0, plate->z));
}

MarkerTable CaseSceneMarkers(const CaseSceneValues& values) {
    // The case's markers are appended after the stage markers.
    MarkerTable markers = SceneStageMarkers(values);
    markers.insert(markers.end(),
                   {
                       {QStringLiteral("&LINING&"), ColorTriple(values.lining)},
                       {QStringLiteral("&FRAME&"), QString::number(values.frameFinish)},
                       {QStringLiteral("&GLASS&"), values.glass && values.quality >= GlassRenderQuality
                                                       ? QStringLiteral("1")
                                                       : QStringLiteral("0")},
                       {QStringLiteral("&RANK&"), RankAbbreviation(values.member.rankIndex)},
                       {QStringLiteral("&DECORATIONS&"), CaseDecorationsText(values.layout)},
                       // Last: the member's texts, which no later marker may reach.
                       {QStringLiteral("&PLATE&"), CasePlateText(values.layout)},
                   });
    return markers;
}

void WriteCaseSceneFile(const QString& programDir, const QString& programVersion,
                        const CaseSceneValues& values) {
    WriteSceneFile(
        programDir, QString::fromLatin1(CaseRenderTarget.renderBaseName), programVersion,
        SceneCommentBox{CaseSceneTitle(values),
                        {QStringLiteral("Medal case by Kavrasto for the Varn Corps; the decorations"),
                         QStringLiteral("are those of the dress uniform.")}},
        [&values] { return CaseSceneMarkers(values); });
}
