#include "duty/DutySceneWriter.h"

#include "designer/RenderPipeline.h"
#include "shell/MemberVocabulary.h"

namespace {
// The rank insignia's turn (pitch, turn, roll as the scene applies them) and place; from RA up the
// wider plate stands one unit higher.
const QString RankRotate = QStringLiteral("-20.74,1.325,9.085");
const QString RankTranslateLow = QStringLiteral("69.846,-125.146,223.304");
const QString RankTranslateHigh = QStringLiteral("69.846,-124.146,223.304");
} // namespace

QString DutySceneTitle(const DutySceneValues& values) {
    const QString position = PositionAbbreviation(values.positionIndex);
    return QStringLiteral("Varn Corps Duty Uniform of ") +
           (position.isEmpty() ? QString() : position + u'/') + RankAbbreviation(values.rankIndex) + u' ' +
           values.memberName;
}

QStringList DutySceneCredits() {
    return {QStringLiteral("Duty uniform by Kavrasto for the Varn Corps, based on"),
            QStringLiteral("the \"Fleet Officer\" model by the KAV2 modelling team (kavrasto.example)")};
}

MarkerTable DutySceneMarkers(const DutySceneValues& values) {
    const QString position = PositionAbbreviation(values.positionIndex);
    const auto& cam = values.cameraCaptions;
    const auto& target = values.targetCaptions;
    const auto& light = values.lightCaptions;
    return {
        {QStringLiteral("&BGCOLOUR&"), ColorTriple(values.background)},
        {QStringLiteral("&SPOTLIGHTCOLOUR&"), ColorTriple(values.spotLight)},
        {QStringLiteral("&ENVLIGHTCOLOUR&"), ColorTriple(values.envLight)},
        {QStringLiteral("&CAMERA&"), CoordinateTriple(cam[0], cam[1], cam[2])},
        {QStringLiteral("&TARGET&"), CoordinateTriple(target[0], target[1], target[2])},
        {QStringLiteral("&LIGHT&"), CoordinateTriple(light[0], light[1], light[2])},
        {QStringLiteral("&SHADOWLESS&"), values.shadowless ? QStringLiteral("shadowless") : QString()},
        {QStringLiteral("&CLOTH&"), QString::number(values.clothIndex)},
        {QStringLiteral("&RANKROTATE&"), RankRotate},
        {QStringLiteral("&RANKTRANSLATE&"),
         values.rankIndex >= vocabulary::FirstFlagRank ? RankTranslateHigh : RankTranslateLow},
        {QStringLiteral("&RANK&"), RankAbbreviation(values.rankIndex)},
        {QStringLiteral("&POSITION&"),
         position.isEmpty() ? QString() : QStringLiteral("object { P_") + position + QStringLiteral(" }")},
    };
}

void WriteDutySceneFile(const QString& programDir, const QString& programVersion,
                        const DutySceneValues& values) {
    WriteSceneFile(programDir, QString::fromLatin1(DutyRenderTarget.renderBaseName), programVersion,
                   SceneCommentBox{DutySceneTitle(values), DutySceneCredits()},
                   [&values] { return DutySceneMarkers(values); });
}
