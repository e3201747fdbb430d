// The corps' vocabulary tables and the rules read from them.

#include "shell/MemberVocabulary.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace vocabulary;

TEST(MemberVocabulary, TablesAreCompleteAndTheirNamesUnique) {
    // The decoration count of 33 is the count the medal-group check and the profile file's key
    // count rely on.
    EXPECT_EQ(Ranks().size(), 16u);
    EXPECT_EQ(Positions().size(), 14u);
    EXPECT_EQ(HonorGuardRanks().size(), 21u);
    EXPECT_EQ(Decorations().size(), 33u);
    EXPECT_EQ(MedalGroups().size(), 17u);
    QSet<QString> fields, keys, elements, controls;
    for (const Decoration& d : Decorations()) {
        // Field names are compared lowercased, so two fields differing only in case would count as
        // duplicates; the other three names are compared exactly.
        fields.insert(Text(d.field).toLower());
        keys.insert(Text(d.profileKey));
        elements.insert(Text(d.databaseElement));
        controls.insert(Text(d.control));
    }
    // Each set reaching 33 means no two decorations share a field, profile key, database element
    // or control.
    EXPECT_EQ(fields.size(), 33);
    EXPECT_EQ(keys.size(), 33);
    EXPECT_EQ(elements.size(), 33);
    EXPECT_EQ(controls.size(), 33);
    // Every decoration is edited in exactly one medal group.
    QSet<QString> grouped;
    int entries = 0;
    for (const MedalGroup& group : MedalGroups())
        for (const char* field : group.fields) {
            ++entries;
            grouped.insert(Text(field).toLower());
            EXPECT_NE(DecorationByField(Text(field)), nullptr) << field;
        }
    // Thirty-three entries covering the 33 distinct fields leave no room for a field listed twice.
    EXPECT_EQ(entries, 33);
    EXPECT_EQ(grouped, fields);
}

TEST(MemberVocabulary, Lookups) {
    // Rank indices run 0 to 15, so 16 has no rank.
    EXPECT_STREQ(RankByIndex(0)->caption, "Sub-Lieutenant (SL)");
    EXPECT_EQ(RankByIndex(16), nullptr);
    // Database codes are not indices: code 17 is rank index 15, and code 1 belongs to no rank.
    EXPECT_EQ(RankByDatabaseCode(17)->index, 15);
    EXPECT_EQ(RankByDatabaseCode(1), nullptr);
    // Position indices skip 12 to 20; 21 is the line position.
    EXPECT_STREQ(PositionByIndex(21)->button, "PosLine");
    EXPECT_EQ(PositionByIndex(12), nullptr);
    // An upper-case profile key still finds its decoration, while database elements must match
    // exactly, as the next lookups show.
    EXPECT_STREQ(DecorationByProfileKey(QStringLiteral("MOT-BH"))->field, "MoT_BH");
    EXPECT_STREQ(DecorationByDatabaseElement(QStringLiteral("IS-PR"))->profileKey, "is-pr");
    // The record service's element names are case-sensitive.
    EXPECT_EQ(DecorationByDatabaseElement(QStringLiteral("moh")), nullptr);
    EXPECT_EQ(DecorationByField(QStringLiteral("Nope")), nullptr);
}

TEST(MemberVocabulary, HonorGuardCodes) {
    // Codes 1 to 9 map to the same index. From 10 on the order breaks, e.g. 10 gives 15 and 11
    // gives 10. Anything outside 1..20 gives 0.
    const std::pair<int, int> cases[] = {{1, 1},   {9, 9},   {10, 15}, {11, 10}, {12, 16}, {16, 20},
                                         {17, 11}, {20, 14}, {0, 0},   {21, 0},  {-3, 0}};
    for (const auto& [code, index] : cases)
        EXPECT_EQ(HonorGuardIndexForCode(code), index) << code;
}

TEST(MemberVocabulary, GradesFromNumberOfAwards) {
    const struct {
        const char* field;
        int awards;
        int grade;
    } cases[] = {{"MoI", 0, 0},   {"MoI", 4, 1},   {"MoI", 5, 2},  {"MoI", 24, 3}, {"MoI", 49, 4},
                 {"MoI", 99, 5},  {"MoI", 100, 6}, {"LoC", 49, 2}, {"LoC", 50, 3}, {"LoC", 499, 5},
                 {"LoC", 500, 6}, {"DFC", 9, 2},   {"DFC", 19, 3}, {"DFC", 20, 4}, {"DFC", 900, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeForAwards(*DecorationByField(Text(c.field)), c.awards), c.grade)
            << c.field << c.awards;
}

TEST(MemberVocabulary, ImportLogLinesAndClamping) {
    const Decoration& moh = *DecorationByField(QStringLiteral("MoH"));
    const Decoration& gs = *DecorationByField(QStringLiteral("GS"));
    const Decoration& loc = *DecorationByField(QStringLiteral("LoC"));
    const Decoration& ov = *DecorationByField(QStringLiteral("OV"));
    const Decoration& moc = *DecorationByField(QStringLiteral("MoC_DOC"));
    // A count of 1 gives the plain caption.
    EXPECT_EQ(ImportLogLine(moh, 1), QStringLiteral("Medal of Honor"));
    // GS and MoC show a count above 1 as " (xN)".
    EXPECT_EQ(ImportLogLine(gs, 3), QStringLiteral("Gold Star of the Empire (x3)"));
    EXPECT_EQ(ImportLogLine(moc, 2), QStringLiteral("Medal of Communication with Diamond Oak Cluster (x2)"));
    // For LoC the value names a device ("with Iridium Scimitar") instead of being shown as a
    // count.
    EXPECT_EQ(ImportLogLine(loc, 3), QStringLiteral("Legion of Combat with Iridium Scimitar"));
    EXPECT_EQ(ImportLogLine(loc, 1), QStringLiteral("Legion of Combat"));
    // OV turns the value into an ordinal echelon.
    EXPECT_EQ(ImportLogLine(ov, 1), QStringLiteral("Order of the Vanguard - 1st Echelon"));
    EXPECT_EQ(ImportLogLine(ov, 2), QStringLiteral("Order of the Vanguard - 2nd Echelon"));
    EXPECT_EQ(ImportLogLine(ov, 21), QStringLiteral("Order of the Vanguard - 21th Echelon"));
    // GS is held to 0..99, OV to at most 19 and MoH to at most 1.
    EXPECT_EQ(ClampDecorationValue(gs, 150), 99);
    EXPECT_EQ(ClampDecorationValue(gs, -1), 0);
    EXPECT_EQ(ClampDecorationValue(ov, 25), 19);
    EXPECT_EQ(ClampDecorationValue(ov, 0), 0);
    // An LoC value above its range becomes 0, not the top grade.
    EXPECT_EQ(ClampDecorationValue(loc, 7), 0);
    EXPECT_EQ(ClampDecorationValue(moh, 5), 1);
}

} // namespace
