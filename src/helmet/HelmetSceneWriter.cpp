/*
 * Builds the pilot helmet's POV-Ray scene: a title and credit block for the scene's comment box,
 * and the table of eighteen template markers with their values. WriteHelmetSceneFile hands
 * WriteSceneFile a callback that first writes the helmet texture and the nametag picture into the
 * data folder. It then resolves each active logo to a picture POV-Ray can open, copying it as a
 * PNG when needed, and makes its mask unless the logo is a stencil. Only then does it build the
 * markers from those resolved pictures. The two-argument HelmetSceneMarkers names the design's
 * pictures directly, without reading or copying anything.
 */
#include "helmet/HelmetSceneWriter.h"

#include "designer/RenderPipeline.h"
#include "platform/FileWriting.h"
#include "platform/GifWriter.h"
#include "platform/PictureReading.h"
#include "platform/PlatformError.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

QString HelmetSceneTitle(const HelmetSceneValues& values) {
    QString posRank = values.posRankFile;
    // The stripe file's base name becomes the title's rank, so "FM_SL" reads as "FM/SL" in "...
    // Helmet of FM/SL DV VK".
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
    // One patch lookup serves both logos, and DesignLogoPicture uses it only for a logo in mode 0.
    const PatchPicture patch = SquadronPatchPicture(programDir, values.squadChosen, values.squadName);
    return HelmetSceneMarkers(values, programDir,
                              {DesignLogoPicture(d.logo1Mode, d.logo1File, patch),
                               DesignLogoPicture(d.logo2Mode, d.logo2File, patch)});
}

MarkerTable HelmetSceneMarkers(const HelmetSceneValues& values, const QString& programDir,
                               const std::array<PatchPicture, 2>& logoPictures) {
    const HelmetDesign& d = values.design;
    // A logo whose mode lies outside 0..2 gets a stencil that is clear everywhere, so its entry in
    // logoPictures is never looked at.
    const LogoSceneValues logo1 = LogoValues(d.logo1Mode, logoPictures[0], d.decorationColour, programDir);
    const LogoSceneValues logo2 = LogoValues(d.logo2Mode, logoPictures[1], d.decorationColour, programDir);
    const auto& cam = values.cameraCaptions;
    const auto& target = values.targetCaptions;
    const auto& light = values.lightCaptions;
    // Entries are applied in this order. The three position triples are built from the navigation
    // captions as they stand.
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
    // A picture replaced after its mask was made would otherwise keep the old outline; a mask that
    // is not a regular file (POV-Ray would open it) is made anew as well, which fails with the reason
    // where a FIFO or device stands in its place.
    if (mask.isFile() && mask.lastModified() >= picture.lastModified())
        return;
    MakeLogoMask(picturePath);
}

namespace {
// Encodes into memory first, so the file is then written as a whole. A failed encode throws with
// the target file's name before anything is written.
QByteArray EncodedPicture(const QImage& picture, const char* format, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format))
        throw PlatformError(UnableToWriteMessage(fileName));
    return bytes;
}
} // namespace

PatchPicture LogoScenePicture(const PatchPicture& picture, int logoNumber, const QString& programDir) {
    // Read before anything is named: only a regular file of bounded size and dimensions, of a
    // type known from its content, reaches POV-Ray.
    const PictureFile file = ReadPictureFile(picture.path);
    // An empty word (a type POV-Ray does not read) can never match, so such a picture always takes
    // the copy branch below.
    const QString contentWord = ContentFormatWord(file.format);
    const QString dataFolder = programDir + QStringLiteral("data/");
    const QString shortened = ShortenToDataFolder(picture.path, programDir);
    // POV-Ray opens the name as written, reads only where its own settings let it (the working
    // folder, the data folder, in any case) and takes strings of a limited length.
    if (picture.path.startsWith(dataFolder) && PathNameableInScene(shortened) && !contentWord.isEmpty() &&
        contentWord == picture.formatWord)
        return picture;
    // Anything else is copied into the data folder under a plain name, as a PNG POV-Ray reads.
    const QString copy =
        programDir + QStringLiteral("data/") + QLatin1String(HelmetLogoCopyFiles[logoNumber - 1]);
    // Decodes from the content already read into `file` instead of opening the path a second time.
    WriteFileWhole(copy, EncodedPicture(DecodePicture(file, picture.path), "PNG", copy));
    return {copy, QStringLiteral("png")};
}

void WriteHelmetSceneFile(const QString& programDir, const QString& programVersion,
                          const HelmetSceneValues& values) {
    WriteSceneFile(
        programDir, QString::fromLatin1(HelmetRenderTarget.renderBaseName), programVersion,
        SceneCommentBox{HelmetSceneTitle(values), HelmetSceneCredits()}, [&] {
            const QString texturePath =
                programDir + QStringLiteral("data/") + QLatin1String(HelmetTextureFile);
            // The texture's name may include a subfolder, so its folder is made before writing.
            QDir().mkpath(QFileInfo(texturePath).absolutePath());
            WriteFileWhole(texturePath, EncodedPicture(values.helmetTexture, "BMP", texturePath));
            SaveGif(values.nametagPicture, programDir + QStringLiteral("data/") + QLatin1String(NametagFile));
            const PatchPicture patch = SquadronPatchPicture(programDir, values.squadChosen, values.squadName);
            const HelmetDesign& d = values.design;
            std::array<PatchPicture, 2> pictures;
            const std::pair<int, QString> logos[] = {{d.logo1Mode, d.logo1File}, {d.logo2Mode, d.logo2File}};
            for (int i = 0; i < 2; ++i) {
                const auto& [mode, file] = logos[i];
                // pictures[i] stays default-constructed (empty) for a logo that is off. LogoValues
                // ignores it for such a mode.
                if (mode < LogoSquadronPatch || mode > LogoStencilMask)
                    continue; // no logo: nothing to read
                pictures[i] = LogoScenePicture(DesignLogoPicture(mode, file, patch), i + 1, programDir);
                // The mask is made for the picture the scene will actually name, which may be the
                // PNG copy rather than the chosen file.
                if (mode != LogoStencilMask)
                    EnsureLogoMask(pictures[i].path);
            }
            // The markers come from the resolved pictures, so the logo paths point at any copies
            // made above.
            return HelmetSceneMarkers(values, programDir, pictures);
        });
}
