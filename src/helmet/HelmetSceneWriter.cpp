#include "helmet/HelmetSceneWriter.h"

#include "designer/RenderPipeline.h"
#include "platform/GifWriter.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFileInfo>

QString HelmetSceneTitle(const HelmetSceneValues& values) {
    QString posRank = values.posRankFile;
    posRank.replace(u'_', u'/');
    return QStringLiteral("Varn Corps Pilot Helmet of ") + posRank + u' ' + values.design.nametagText;
}

QStringList HelmetSceneCredits() {
    return {QStringLiteral("Pilot helmet by Kavrasto for the Varn Corps, after the"),
            QStringLiteral("\"Flight Deck\" and \"Hangar Crew\" helmets of the KAV2"),
            QStringLiteral("modelling team (models.kavrasto.example)")};
}

MarkerTable HelmetSceneMarkers(const HelmetSceneValues& values, const QString& programDir) {
    const HelmetDesign& d = values.design;
    const PatchPicture patch = SquadronPatchPicture(programDir, values.squadChosen, values.squadName);
    const LogoSceneValues logo1 = LogoValues(d.logo1Mode, d.logo1File, patch, d.decorationColour, programDir);
    const LogoSceneValues logo2 = LogoValues(d.logo2Mode, d.logo2File, patch, d.decorationColour, programDir);
    const auto& cam = values.cameraCaptions;
    const auto& target = values.targetCaptions;
    const auto& light = values.lightCaptions;
    return {
        {QStringLiteral("&POSRANKFILE&"), values.posRankFile},
        {QStringLiteral("&HELMCOLOUR&"), ColorTriple(d.mainColour)},
        {QStringLiteral("&DECOCOLOUR&"), ColorTriple(d.decorationColour)},
        {QStringLiteral("&BGCOLOUR&"), ColorTriple(d.backgroundColour)},
        {QStringLiteral("&LIGHTCOLOUR&"), ColorTriple(d.lightColour)},
        {QStringLiteral("&AMBIENT&"), SurfaceValueText(d.ambient)},
        {QStringLiteral("&SPECULAR&"), SurfaceValueText(d.specular)},
        {QStringLiteral("&ROUGHNESS&"), SurfaceValueText(d.roughness)},
        {QStringLiteral("&REFLECTION&"), SurfaceValueText(d.reflection)},
        {QStringLiteral("&CAMERA&"), CoordinateTriple(cam[0], cam[1], cam[2])},
        {QStringLiteral("&TARGET&"), CoordinateTriple(target[0], target[1], target[2])},
        {QStringLiteral("&LIGHT&"), CoordinateTriple(light[0], light[1], light[2])},
        {QStringLiteral("&LOGO1STENCIL&"), logo1.stencil},
        {QStringLiteral("&LOGO1PIGMENT&"), logo1.pigment},
        {QStringLiteral("&LOGO2STENCIL&"), logo2.stencil},
        {QStringLiteral("&LOGO2PIGMENT&"), logo2.pigment},
        {QStringLiteral("&SHADOWLESS&"), d.shadowless ? QStringLiteral("shadowless") : QString()},
        {QStringLiteral("&HOMOGENOUS&"),
         d.homogeneousBackground ? QStringLiteral("P_backdrop") : QStringLiteral("P_plane")},
    };
}

void EnsureLogoMask(const QString& picturePath) {
    const QFileInfo picture(picturePath);
    if (!picture.exists())
        return;
    const QFileInfo mask(LogoMaskPath(picturePath));
    // A picture replaced after its mask was made would otherwise keep the old outline.
    if (mask.exists() && mask.lastModified() >= picture.lastModified())
        return;
    MakeLogoMask(picturePath);
}

void WriteHelmetSceneFile(const QString& programDir, const QString& programVersion,
                          const HelmetSceneValues& values) {
    WriteSceneFile(programDir, QString::fromLatin1(HelmetRenderTarget.renderBaseName), programVersion,
                   SceneCommentBox{HelmetSceneTitle(values), HelmetSceneCredits()}, [&] {
                       const QString texturePath = programDir + QLatin1String(HelmetTextureFile);
                       QDir().mkpath(QFileInfo(texturePath).absolutePath());
                       if (!values.helmetTexture.save(texturePath, "BMP"))
                           throw PlatformError(QStringLiteral("Unable to write to %1").arg(texturePath));
                       SaveGif(values.nametagPicture, programDir + QLatin1String(NametagFile));
                       MarkerTable markers = HelmetSceneMarkers(values, programDir);
                       const PatchPicture patch =
                           SquadronPatchPicture(programDir, values.squadChosen, values.squadName);
                       const HelmetDesign& d = values.design;
                       for (const auto& [mode, file] :
                            {std::pair{d.logo1Mode, d.logo1File}, std::pair{d.logo2Mode, d.logo2File}}) {
                           const LogoSceneValues logo =
                               LogoValues(mode, file, patch, d.decorationColour, programDir);
                           if (!logo.maskSource.isEmpty())
                               EnsureLogoMask(logo.maskSource);
                       }
                       return markers;
                   });
}
