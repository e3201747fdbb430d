// The dress uniform's decorations: the ribbon rack, the hanging medals with their devices, the neck
// orders, the breast stars, sabers and daggers (scrambled meshes), their pictures and the POV-Ray
// include files made from the same meshes.
#include "DecorationPictures.h"
#include "datagen/DataGenerator.h"
#include "datagen/dress/DecorationRibbons.h"
#include "datagen/dress/DecorationScene.h"
#include "designer/MeshScrambler.h"
#include "platform/GifWriter.h"

#include <QDir>

DATAGEN_STEP("dress-decorations") {
    const QString data = programDir.filePath(QStringLiteral("data")) + u'/';
    const decoration::DecorationMeshes meshes = decoration::BuildDecorationMeshes();
    for (const auto& [name, model] : meshes)
        WriteBinaryFile(data + QString::fromStdString(name) + QStringLiteral(".3dt"),
                        ScrambleMesh(geometry::To3ds(model)));
    for (const auto& [name, text] : decoration::DecorationIncludes(meshes))
        WriteTextFile(data + QString::fromStdString(name), text);

    // Ribbon bars are 3.5 times as wide as high; the hanging ribbons nearly square; the neck
    // ribbons long strips.
    QDir().mkpath(data + QStringLiteral("ribbons"));
    QDir().mkpath(data + QStringLiteral("medals"));
    for (const std::string& key : decoration::RibbonKeys())
        SaveGif(PaintRibbon(decoration::RibbonDesignOf(key), 140, 40),
                data + QStringLiteral("ribbons/") + QString::fromStdString(key) + QStringLiteral(".gif"));
    for (const char* key : {"gs", "ss", "bs", "pc", "ism"})
        SaveGif(PaintRibbon(decoration::MedalClothDesign(key), 84, 84),
                data + QStringLiteral("medals/") + QLatin1String(key) + QStringLiteral(".gif"));
    for (const char* key : {"ic", "goe"})
        SaveGif(PaintRibbon(decoration::MedalClothDesign(key), 48, 192),
                data + QStringLiteral("medals/") + QLatin1String(key) + QStringLiteral(".gif"));
}
