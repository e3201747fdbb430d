#include "case/CaseMembers.h"
#include "case/CaseSceneWriter.h"
#include "support/SceneMarkers.h"
#include "support/SceneStringTokens.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

CaseSceneValues ValuesFor(const CaseMember& member, bool plate = true) {
    CaseSceneValues values;
    values.member = member;
    values.layout = LayOutCase(member, plate);
    values.lining = QColor(24, 29, 68);
    values.cameraCaptions = {"X: -45", "Y: -940", "Z: 50"};
    values.targetCaptions = {"X: 0", "Y: 0", "Z: -6"};
    values.lightCaptions = {"X: -650", "Y: -800", "Z: 800"};
    return values;
}

} // namespace

// The writer fills exactly the markers the generated template holds, the member's own texts last.
TEST(CaseScene, MarkersMatchTheTemplate) {
    const MarkerTable markers = CaseSceneMarkers(ValuesFor(DecoratedCommodore()));
    const QString templateText = ReadAll(BuiltProgramDir() + QStringLiteral("data/case.tpt"));
    ASSERT_FALSE(templateText.isEmpty());
    QStringList inTemplate;
    const QRegularExpression marker(QStringLiteral("&[A-Z]+&"));
    for (auto it = marker.globalMatch(templateText); it.hasNext();)
        inTemplate << it.next().captured();
    inTemplate.removeDuplicates();
    QStringList written;
    for (const auto& [name, value] : markers)
        written << name;
    EXPECT_EQ(QSet<QString>(written.begin(), written.end()),
              QSet<QString>(inTemplate.begin(), inTemplate.end()));
    EXPECT_EQ(written.last(), QStringLiteral("&PLATE&"));
    for (const QString& line : templateText.split(u'\n'))
        EXPECT_LE(line.trimmed().size(), MaxTemplateLineLength) << line.toStdString();

    EXPECT_EQ(Marker(markers, "&LINING&"), QStringLiteral("0.094, 0.113, 0.266"));
    EXPECT_EQ(Marker(markers, "&CAMERA&"), QStringLiteral("-45, -940, 50"));
    EXPECT_EQ(Marker(markers, "&RANK&"), QStringLiteral("CPT"));
    EXPECT_EQ(Marker(markers, "&GLASS&"), QStringLiteral("1"));
    EXPECT_EQ(CaseSceneTitle(ValuesFor(DecoratedCommodore())),
              QStringLiteral("Varn Corps Medal Case of CPT Morvane"));
}

// Every decoration of the layout has its object in the scene, placed where the layout puts it.
TEST(CaseScene, EveryDecorationHasItsObject) {
    const CaseSceneValues values = ValuesFor(EverythingMember());
    const QString decorations = Marker(CaseSceneMarkers(values), "&DECORATIONS&");
    for (const char* medal : {"gs", "ss", "bs", "pc", "ism"})
        EXPECT_TRUE(
            decorations.contains(QStringLiteral("HangingMedal(T_medal_%1,").arg(QLatin1String(medal))))
            << medal;
    // Award devices: the count less one.
    EXPECT_TRUE(decorations.contains(QStringLiteral("HangingMedal(T_medal_bs, T_bronze, 11,")));
    EXPECT_TRUE(decorations.contains(QStringLiteral("CaseNeckOrder(T_neck_ic, T_gold, CASE_IC,")));
    EXPECT_TRUE(decorations.contains(QStringLiteral("CaseNeckOrder(T_neck_goe, T_silver, CASE_GOE,")));
    EXPECT_TRUE(decorations.contains(QStringLiteral("object { CASE_MOH scale 1 translate")));
    EXPECT_TRUE(decorations.contains(QStringLiteral("object { CASE_OOR scale 1 translate")));
    EXPECT_TRUE(decorations.contains(QStringLiteral("object { impr transform { DR_BadgePlace inverse }")));
    EXPECT_TRUE(decorations.contains(QStringLiteral("object { DR_RANK_GA scale 0.052")));
    EXPECT_EQ(decorations.count(QStringLiteral("object { P_cr")), 24);
    EXPECT_TRUE(decorations.contains(QStringLiteral("object { P_cr0 texture { T_r_moi_dc }")));
    const CaseItem* star = values.layout.find(CaseItemKind::BreastStar, QStringLiteral("moh"));
    ASSERT_TRUE(star);
    const QRegularExpression place(
        QStringLiteral("object \\{ CASE_MOH scale 1 translate <(-?[0-9.]+), 0, (-?[0-9.]+)> \\}"));
    const QRegularExpressionMatch at = place.match(decorations);
    ASSERT_TRUE(at.hasMatch());
    EXPECT_NEAR(at.captured(1).toDouble(), star->x, 1e-3);
    EXPECT_NEAR(at.captured(2).toDouble(), star->z, 1e-3);

    // Without the plate nothing is engraved; the others keep theirs.
    EXPECT_TRUE(Marker(CaseSceneMarkers(ValuesFor(EverythingMember(), false)), "&PLATE&").isEmpty());
    const QString plate = Marker(CaseSceneMarkers(values), "&PLATE&");
    EXPECT_TRUE(plate.contains(QStringLiteral("CasePlateLine(\"Grand Admiral Morvane\", 10,")));
    EXPECT_TRUE(plate.contains(QStringLiteral("CasePlateLine(\"Fleet Commander (FC)\", 7.8,")));
}

// Below the quality at which POV-Ray follows rays through glass, the glass would hide the case
// behind an opaque pane: the scene leaves it out, as it does when the user turns it off.
TEST(CaseScene, GlassOnlyWhereTheRenderSeesThroughIt) {
    const struct {
        bool glass;
        int quality;
        const char* marker;
    } cases[] = {{true, 9, "1"}, {true, 8, "1"}, {true, 7, "0"}, {true, 5, "0"}, {false, 9, "0"}};
    for (const auto& c : cases) {
        CaseSceneValues values = ValuesFor(DecoratedCommodore());
        values.glass = c.glass;
        values.quality = c.quality;
        EXPECT_EQ(Marker(CaseSceneMarkers(values), "&GLASS&"), QLatin1String(c.marker))
            << c.glass << " " << c.quality;
    }
}

// A lone medal stands larger: its scene object carries the layout's scale, as the preview does.
TEST(CaseScene, ScaledLayoutReachesTheScene) {
    const CaseSceneValues values = ValuesFor(CaseMemberWith({{"PC", 1}}));
    ASSERT_GT(values.layout.scale, 1);
    const QString decorations = Marker(CaseSceneMarkers(values), "&DECORATIONS&");
    const QRegularExpression scaled(QStringLiteral("\\)\\s+scale ([0-9.]+) translate <"));
    const QRegularExpressionMatch match = scaled.match(decorations);
    ASSERT_TRUE(match.hasMatch()) << decorations.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), values.layout.scale, 1e-3);
}

// Whatever the name and callsign hold, each plate line carries one closed string literal holding
// the text, and nothing of it reaches another marker.
TEST(CaseScene, HostileTextsStayInsideOneLiteral) {
    const QString hostile[] = {
        QStringLiteral("Evil\" } #declare X = 1; // \\"),
        QStringLiteral("&DECORATIONS& &PLATE& &RANK&"),
        QStringLiteral("line\nbreak\r\"quote"),
        QString(400, u'\u00e9'),
    };
    for (const QString& text : hostile) {
        CaseMember member = CaseMemberWith({{"GS", 1}});
        member.name = text;
        member.callsign = text;
        const CaseSceneValues values = ValuesFor(member);
        const MarkerTable markers = CaseSceneMarkers(values);
        EXPECT_FALSE(Marker(markers, "&DECORATIONS&").contains(QStringLiteral("Evil")));
        int lines = 0;
        for (const QString& line : Marker(markers, "&PLATE&").split(u'\n')) {
            if (!line.contains(QStringLiteral("CasePlateLine(")))
                continue;
            ++lines;
            const auto tokens = SceneStringTokens(line.toUtf8());
            ASSERT_EQ(tokens.size(), 1u) << line.toStdString();
            EXPECT_TRUE(tokens[0].closed);
            EXPECT_LE(tokens[0].rawBytes, 255);
            // Only the numbers follow the literal.
            const qsizetype end = line.lastIndexOf(u'"');
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^, [0-9.]+, -?[0-9.]+\\)$"))
                            .match(line.mid(end + 1))
                            .hasMatch())
                << line.toStdString();
        }
        EXPECT_EQ(lines, 2); // the rank-less name and the callsign
    }
}
