// The pilot helmet's data: its mesh (scrambled 3DS with texture coordinates), its pictures, its
// scene template and the POV-Ray geometry made from the same mesh.
#include "datagen/DataGenerator.h"
#include "datagen/helmet/HelmetModel.h"
#include "datagen/helmet/HelmetPictures.h"
#include "datagen/helmet/HelmetScene.h"
#include "designer/MeshScrambler.h"
#include "platform/GifWriter.h"

#include <QDir>
#include <QFileInfo>

DATAGEN_STEP("helmet") {
    const QString data = programDir.filePath(QStringLiteral("data")) + u'/';
    const auto saveGif = [&](const QImage& picture, const QString& relativePath) {
        const QString path = data + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        SaveGif(picture, path);
    };

    const geometry::Model model = helmet::BuildHelmet();
    WriteBinaryFile(data + QStringLiteral("helmet.3dt"), ScrambleMesh(geometry::To3ds(model)));
    WriteTextFile(data + QStringLiteral("helmet.tpt"), helmet::HelmetSceneTemplate());
    WriteTextFile(data + QStringLiteral("helmet_g.inc"), helmet::HelmetGeometryInclude(model));

    const QImage shading = helmet::ShadingMap();
    saveGif(shading, QStringLiteral("helmet/helmtex_b.gif"));
    saveGif(helmet::HelmetTexture(shading), QStringLiteral("helmet/helmtex_m.gif"));
    for (size_t p = 0; p < helmet::StripePrefixes.size(); ++p)
        for (size_t r = 0; r < helmet::StripeRanks.size(); ++r)
            saveGif(
                helmet::StripePicture(static_cast<int>(p), static_cast<int>(r)),
                QStringLiteral("helmet stripes/%1_%2.gif")
                    .arg(QLatin1String(helmet::StripePrefixes[p]), QLatin1String(helmet::StripeRanks[r])));
    saveGif(helmet::StripePicture(-1, -1), QStringLiteral("helmet stripes/NIL.gif"));
    // The logo the designer starts with, and the same picture where a helmet profile without
    // decorations looks for it.
    saveGif(helmet::CorpsLogo(), QStringLiteral("misc/implogo.gif"));
    saveGif(helmet::CorpsLogo(), QStringLiteral("implogo.gif"));
}
