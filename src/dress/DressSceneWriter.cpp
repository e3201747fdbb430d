/*
 * Fills the dress uniform template's markers with text derived from a member, the saber controls
 * and the plaque placement, then writes the scene through WriteSceneFile. DressSceneMarkers
 * assembles the table from small helpers for include directives, pad and category words, neck
 * orders, medal lines and number triples. It then passes the table to UniformSceneMarkers together
 * with the shared values. WriteDressSceneFile hands WriteSceneFile a title and credit box plus a
 * callback, and that callback builds the markers first and only then refreshes the squadron
 * patch's mask.
 */
#include "dress/DressSceneWriter.h"

#include "designer/RenderPipeline.h"
#include "designer/SceneString.h"
#include "dress/DressDecorations.h"
#include "dress/DressLook.h"
#include "platform/PictureReading.h"
#include "shell/MemberVocabulary.h"

#include <QFileInfo>

namespace {

QString IncludeDirective(const QString& file) {
    return QStringLiteral("#include \"") + file + u'"';
}

// Positions 6 to 8 use the single-braid pad, 9 to 19 the braided one, and any other the plain
// "pad_g.inc"; position 7 gives pad_braid_g.inc.
QString PadInclude(int positionIndex) {
    QString kind;
    if (positionIndex >= 6 && positionIndex <= 8)
        kind = QStringLiteral("braid_");
    else if (positionIndex >= 9 && positionIndex <= 19)
        kind = QStringLiteral("braids_");
    return IncludeDirective(QStringLiteral("pad_") + kind + QStringLiteral("g.inc"));
}

// Below 4, including no position (-1), is "line"; 4 to 19 is "flag"; anything above is "reserve".
QString Category(int positionIndex) {
    if (positionIndex < 4)
        return QStringLiteral("line");
    return positionIndex <= 19 ? QStringLiteral("flag") : QStringLiteral("reserve");
}

QString NeckOrderInclude(NeckOrders orders) {
    switch (orders) {
    case NeckOrders::Both:
        return IncludeDirective(QStringLiteral("ic_goe_g.inc"));
    case NeckOrders::CrossOnly:
        return IncludeDirective(QStringLiteral("ic_g.inc"));
    case NeckOrders::OrderOnly:
        return IncludeDirective(QStringLiteral("goe_g.inc"));
    // Neither yields empty text, so the marker is replaced with nothing.
    case NeckOrders::Neither:
        break;
    }
    return {};
}

// The medal include lines and object lines, each ending in a line feed except the security
// medal's, which comes last.
std::pair<QString, QString> MedalTexts(const DressMember& member) {
    const std::vector<WornMedal> worn = WornHangingMedals(member);
    if (worn.empty())
        return {};
    // m is the number of medals worn. With two medals worn, the one in slot 1 is named P_ followed
    // by its key and _2_1.
    const int m = static_cast<int>(worn.size());
    QString includes = IncludeDirective(QStringLiteral("medal_g.inc")) + u'\n';
    QString objects;
    for (const WornMedal& medal : worn) {
        const QString key = QLatin1String(HangingMedals[static_cast<size_t>(medal.order)].key);
        const QString end = key == QLatin1String("ism") ? QString() : QStringLiteral("\n");
        includes += IncludeDirective(key + QStringLiteral("_g.inc")) + end;
        objects += QStringLiteral("object { P_%1_%2_%3 }").arg(key).arg(m).arg(medal.slot) + end;
    }
    return {includes, objects};
}

// Joined by commas with no spaces.
QString Triple(float a, float b, float c) {
    return SceneFloat(a) + u',' + SceneFloat(b) + u',' + SceneFloat(c);
}

} // namespace

QString SceneFloat(float value) {
    QString text = QString::number(static_cast<double>(value), 'g', 15);
    text.replace(u',', u'.');
    return text;
}

QString DressSceneTitle(const DressSceneValues& values) {
    const QString position = PositionAbbreviation(values.member.positionIndex);
    return QStringLiteral("Varn Corps Dress Uniform of ") +
           (position.isEmpty() ? QString() : position + u'/') + RankAbbreviation(values.member.rankIndex) +
           u' ' + values.member.name;
}

QStringList DressSceneCredits() {
    // Each line fits the box (64 characters) and keeps its closing "//".
    return {QStringLiteral("Dress uniform by Kavrasto for the Varn Corps, based on the"),
            QStringLiteral("\"Parade Officer\" model by the KAV2 team (kavrasto.example)")};
}

MarkerTable DressSceneMarkers(const DressSceneValues& values) {
    const DressMember& member = values.member;
    const QString position = PositionAbbreviation(member.positionIndex);
    // devices turns a medal's decoration value into the device count the scene shows, through
    // SceneDeviceCount.
    const auto devices = [&member](const char* field) {
        return QString::number(SceneDeviceCount(member.decoration(QLatin1String(field))));
    };
    // Any nonzero value of the field includes the file; zero gives empty text.
    const auto heldInclude = [&member](const char* field, const char* file) {
        return member.decoration(QLatin1String(field)) ? IncludeDirective(QLatin1String(file)) : QString();
    };
    // Style index 0 or 1 becomes saber file number 1 or 2.
    const QString saberNumber = QString::number(values.saberStyle + 1);
    // The badge is looked up once for the &FCHG& object, whereas &FCHGINCLUDE& only checks that
    // fchg is nonzero.
    const HonorGuardBadge badge = HonorGuardBadgeFor(member.fchg);
    const auto [medalIncludes, medalObjects] = MedalTexts(member);
    // The plaque pitch is written negated in &RANKROTATE&. The dagger hangs on the side opposite
    // the saber hand, so a left-handed member gets dagger_right. &POSITION& falls back to "NUL"
    // when there is no abbreviation.
    const MarkerTable dressMarkers{
        {QStringLiteral("&POSITION&"), position.isEmpty() ? QStringLiteral("NUL") : position},
        {QStringLiteral("&RANK&"), RankAbbreviation(member.rankIndex)},
        {QStringLiteral("&RANKROTATE&"), Triple(-values.plaquePitch, values.plaqueTurn, values.plaqueRoll)},
        {QStringLiteral("&RANKTRANSLATE&"), Triple(values.plaqueX, values.plaqueY, values.plaqueZ)},
        {QStringLiteral("&CATEGORY&"), Category(member.positionIndex)},
        {QStringLiteral("&SHIP&"), member.shipChosen ? SceneTextInside(member.shipName) : QString()},
        {QStringLiteral("&WING&"), member.wingChosen ? SceneTextInside(member.wingName) : QString()},
        {QStringLiteral("&SQUAD&"), member.squadChosen ? SceneTextInside(member.squadName) : QString()},
        {QStringLiteral("&TRIMCOLOUR&"), TrimColourWord(member)},
        {QStringLiteral("&MABGS&"), devices("GS")},
        {QStringLiteral("&MABSS&"), devices("SS")},
        {QStringLiteral("&MABBS&"), devices("BS")},
        {QStringLiteral("&MABPC&"), devices("PC")},
        {QStringLiteral("&MABISM&"), devices("ISM")},
        {QStringLiteral("&PADINCLUDE&"), PadInclude(member.positionIndex)},
        {QStringLiteral("&FCHGINCLUDE&"),
         member.fchg != 0 ? IncludeDirective(QStringLiteral("fchg_g.inc")) : QString()},
        {QStringLiteral("&SABERINCLUDE&"),
         values.saber ? IncludeDirective(QStringLiteral("saber") + saberNumber + QStringLiteral("_g.inc"))
                      : QString()},
        {QStringLiteral("&MOHINCLUDE&"), heldInclude("MoH", "moh_g.inc")},
        {QStringLiteral("&OORINCLUDE&"), heldInclude("OoR", "oor_g.inc")},
        {QStringLiteral("&ICGOEINCLUDE&"), NeckOrderInclude(NeckOrdersFor(member))},
        {QStringLiteral("&MEDALSINCLUDE&"), medalIncludes},
        // A value outside the honor guard's ranks has no badge to name.
        {QStringLiteral("&FCHG&"),
         badge.worn() ? QStringLiteral("object { ") + badge.sceneName + QStringLiteral(" }") : QString()},
        {QStringLiteral("&SABER&"),
         values.saber ? QStringLiteral("object { saber") + saberNumber + u'_' +
                            (values.leftHanded ? QStringLiteral("left }") : QStringLiteral("right }"))
                      : QString()},
        {QStringLiteral("&GOEDAGGER&"),
         member.decoration(QStringLiteral("GOE"))
             ? QStringLiteral("object { dagger_") +
                   (values.leftHanded ? QStringLiteral("right }") : QStringLiteral("left }"))
             : QString()},
        {QStringLiteral("&MEDALS&"), medalObjects},
        {QStringLiteral("&RIBBONS&"), values.ribbonSceneText},
    };
    // The dress markers are combined with the ones built from the shared uniform values.
    return UniformSceneMarkers(values, dressMarkers);
}

QString UpdateSquadronMask(const QString& programDir, const QString& squadName) {
    // With an empty base nothing is looked at and empty text comes back.
    const QString base = SquadPictureBase(programDir, squadName);
    if (base.isEmpty())
        return {};
    const QString png = base + QStringLiteral(".png");
    const QString bmp = base + QStringLiteral(".bmp");
    // The bitmap is used only when it exists and the PNG does not. With both or neither, the PNG
    // name is kept, and the exists check below returns empty text when neither is there.
    const QString picture = QFileInfo::exists(bmp) && !QFileInfo::exists(png) ? bmp : png;
    const QFileInfo pictureInfo(picture);
    if (!pictureInfo.exists())
        return {};
    // POV-Ray opens the picture and its mask by the names the template builds: only a regular
    // picture file of bounded size may stand there (a FIFO would hang the render). Read whether
    // or not the mask is made anew.
    ReadPictureFile(picture);
    const QFileInfo mask(LogoMaskPath(picture));
    // A picture changed after its mask was made gets a new mask. So does a mask that is not a
    // regular file: writing refuses to replace a FIFO or device, and the render stops with why.
    if (!mask.isFile() || mask.lastModified() < pictureInfo.lastModified())
        MakeLogoMask(picture);
    return picture;
}

// WriteSceneFile calls the lambda to get the markers. The mask is refreshed inside it, after the
// markers are built, and the picture name it returns is not needed here.
void WriteDressSceneFile(const QString& programDir, const QString& programVersion,
                         const DressSceneValues& values) {
    WriteSceneFile(programDir, QString::fromLatin1(DressRenderTarget.renderBaseName), programVersion,
                   SceneCommentBox{DressSceneTitle(values), DressSceneCredits()}, [&] {
                       MarkerTable markers = DressSceneMarkers(values);
                       if (values.member.squadChosen)
                           UpdateSquadronMask(programDir, values.member.squadName);
                       return markers;
                   });
}
