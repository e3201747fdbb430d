/*
 * Builds the duty uniform scene's title, credit block and template markers, and passes them to
 * WriteSceneFile, with the markers supplied through a callback. The duty-only markers are combined
 * with the shared uniform markers by UniformSceneMarkers.
 */
#include "duty/DutySceneWriter.h"

#include "designer/RenderPipeline.h"
#include "shell/MemberVocabulary.h"

namespace {
// The rank insignia's turn (pitch, turn, roll as the scene applies them) and place; from RA up the
// wider plate stands one unit higher.
const QString RankRotate = QStringLiteral("-20.74,1.325,9.085");
// The two places differ only in y (-125.146 against -124.146); the higher one is used for rank
// indexes from vocabulary::FirstFlagRank on.
const QString RankTranslateLow = QStringLiteral("69.846,-125.146,223.304");
const QString RankTranslateHigh = QStringLiteral("69.846,-124.146,223.304");
} // namespace

// With position "FM" and rank "LT" the title ends "FM/LT <name>"; with no position both the
// abbreviation and its slash are left out.
QString DutySceneTitle(const DutySceneValues& values) {
    const QString position = PositionAbbreviation(values.positionIndex);
    return QStringLiteral("Varn Corps Duty Uniform of ") +
           (position.isEmpty() ? QString() : position + u'/') + RankAbbreviation(values.rankIndex) + u' ' +
           values.memberName;
}

QStringList DutySceneCredits() {
    // Each line fits the box (64 characters) and keeps its closing "//".
    return {QStringLiteral("Duty uniform by Kavrasto for the Varn Corps, based on the"),
            QStringLiteral("\"Fleet Officer\" model by the KAV2 team (kavrasto.example)")};
}

MarkerTable DutySceneMarkers(const DutySceneValues& values) {
    const QString position = PositionAbbreviation(values.positionIndex);
    // &POSITION& becomes "object { P_FM }" for position FM, and an empty string when there is no
    // position, so the template then places nothing there.
    const MarkerTable dutyMarkers{
        {QStringLiteral("&RANKROTATE&"), RankRotate},
        {QStringLiteral("&RANKTRANSLATE&"),
         values.rankIndex >= vocabulary::FirstFlagRank ? RankTranslateHigh : RankTranslateLow},
        {QStringLiteral("&RANK&"), RankAbbreviation(values.rankIndex)},
        {QStringLiteral("&POSITION&"),
         position.isEmpty() ? QString() : QStringLiteral("object { P_") + position + QStringLiteral(" }")},
    };
    return UniformSceneMarkers(values, dutyMarkers);
}

void WriteDutySceneFile(const QString& programDir, const QString& programVersion,
                        const DutySceneValues& values) {
    WriteSceneFile(programDir, QString::fromLatin1(DutyRenderTarget.renderBaseName), programVersion,
                   SceneCommentBox{DutySceneTitle(values), DutySceneCredits()},
                   [&values] { return DutySceneMarkers(values); });
}
