// The dress uniform's data: the uniform, collar, pad and badge meshes (scrambled 3DS) and the
// pictures they carry.
#include "datagen/DataGenerator.h"
#include "datagen/FleetData.h"
#include "datagen/dress/DressModels.h"
#include "datagen/dress/DressPictures.h"
#include "datagen/dress/DressScene.h"
#include "datagen/duty/DutyModels.h"
#include "designer/MeshScrambler.h"

#include <QBuffer>

// The include files are made from the same models that are scrambled into the .3dt files, so the
// meshes and their includes match.
DATAGEN_STEP("dress_uniform") {
    const QString data = programDir.filePath(QStringLiteral("data")) + u'/';
    auto writeMesh = [&](const QString& name, const geometry::Model& model) {
        // Each mesh goes to data/<name>.3dt as the scrambled 3DS form of its model.
        WriteBinaryFile(data + name + QStringLiteral(".3dt"), ScrambleMesh(geometry::To3ds(model)));
    };
    const geometry::Model uniform = dress::BuildDressUniform(), collar = dress::BuildCollar(),
                          badge = dress::BuildBadge();
    writeMesh(QStringLiteral("dress"), uniform);
    writeMesh(QStringLiteral("collar"), collar);
    writeMesh(QStringLiteral("fchg"), badge);
    // Pad kinds 0, 1 and 2 map in order to these names; each kind gets its own mesh and its own
    // _g.inc file.
    const char* const pads[] = {"pad", "pad_braid", "pad_braids"};
    for (int kind = 0; kind < 3; ++kind) {
        const geometry::Model pad = dress::BuildPad(kind);
        writeMesh(QLatin1String(pads[kind]), pad);
        WriteTextFile(data + QLatin1String(pads[kind]) + QStringLiteral("_g.inc"), dress::PadInclude(pad));
    }
    // The rank plates are the duty uniform's; the dress gives them its own colours.
    std::vector<geometry::Model> plates;
    // Duty rank plates 22 to 26, five in all, are handed to DressRankInclude in this order.
    for (int plate = 22; plate <= 26; ++plate)
        plates.push_back(duty::BuildRankPlate(plate));
    WriteTextFile(data + QStringLiteral("dress.tpt"), dress::DressSceneTemplate());
    WriteTextFile(data + QStringLiteral("dress_tex.inc"), dress::DressTexturesInclude());
    WriteTextFile(data + QStringLiteral("dress_g.inc"), dress::DressUniformInclude(uniform, collar));
    WriteTextFile(data + QStringLiteral("dress_rank.inc"), dress::DressRankInclude(plates));
    WriteTextFile(data + QStringLiteral("fchg_g.inc"), dress::BadgeInclude(badge));
}

DATAGEN_STEP("dress_pictures") {
    const QString data = programDir.filePath(QStringLiteral("data")) + u'/';
    // There are twelve cuff stripe positions, each named by its entry in CuffStripeNames.
    for (int position = 0; position < 12; ++position)
        dress::WriteGif(dress::CuffStripes(position), data + QStringLiteral("cuff stripes/") +
                                                          QLatin1String(dress::CuffStripeNames[position]) +
                                                          QStringLiteral(".gif"));
    for (const char* name : dress::CollarPictureNames)
        dress::WriteGif(dress::CollarInsignia(QLatin1String(name)),
                        data + QStringLiteral("collars/") + QLatin1String(name) + QStringLiteral(".gif"));
    dress::WriteGif(dress::Emblem(), data + QStringLiteral("misc/dvvk.gif"));
    // Ranks count from 1 but the name table from 0, hence rank - 1.
    for (int rank = 1; rank <= 20; ++rank)
        dress::WriteGif(dress::BadgePicture(rank), data + QStringLiteral("fchg/") +
                                                       QLatin1String(dress::BadgePictureNames[rank - 1]) +
                                                       QStringLiteral(".gif"));
    // The PNG is encoded in memory first, so a failed encoding throws with the squadron's name
    // before anything is written; WriteBinaryFile then creates squads/ as needed.
    auto writePng = [&](const QImage& picture, const QString& name) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            throw std::runtime_error("cannot encode " + name.toStdString());
        WriteBinaryFile(data + QStringLiteral("squads/") + name + QStringLiteral(".png"), bytes);
    };
    for (const QString& squadron : AllSquadronNames())
        writePng(dress::SquadronPatch(squadron), squadron);
    // The fallback patch is painted with an empty squadron name and the flag set, and saved as
    // fallback.png.
    writePng(dress::SquadronPatch(QString(), true), QStringLiteral("fallback"));
}
