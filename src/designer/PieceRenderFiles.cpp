#include "designer/PieceRenderFiles.h"

#include <QRegularExpression>

namespace {

constexpr const char* HelmetSideFiles[] = {HelmetTextureFile, NametagFile, HelmetLogoCopyFiles[0],
                                           HelmetLogoCopyFiles[1]};

const PieceRenderFiles Pieces[] = {
    {DutyRenderTarget, {}},
    {DressRenderTarget, {}},
    {HelmetRenderTarget, HelmetSideFiles},
    {CaseRenderTarget, {}},
};

QRegularExpression RenderFilePattern() {
    QStringList names;
    for (const PieceRenderFiles& piece : Pieces)
        for (const QString& name : RenderFileNames(piece))
            names << QRegularExpression::escape(name);
    // A mask lies beside its picture, wherever that is.
    names << QStringLiteral("(?:.*/)?[^/]*") + QRegularExpression::escape(QLatin1String(MaskFileSuffix));
    return QRegularExpression(QStringLiteral("^(?:%1)(?:\\.[^/]*)?$").arg(names.join(u'|')),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

std::span<const PieceRenderFiles> EveryPieceRenderFiles() {
    return Pieces;
}

const PieceRenderFiles* FindPieceRenderFiles(const RenderTarget& target) {
    for (const PieceRenderFiles& piece : Pieces)
        if (qstrcmp(piece.target.renderBaseName, target.renderBaseName) == 0)
            return &piece;
    return nullptr;
}

QStringList RenderFileNames(const PieceRenderFiles& piece) {
    const QString base = QLatin1String(piece.target.renderBaseName);
    QStringList names;
    for (const char* extension :
         {SceneFileExtension, BitmapFileExtension, PngFileExtension, RenderStateFileExtension})
        names << base + QLatin1String(extension);
    for (const char* side : piece.sideFiles)
        names << QLatin1String(side);
    return names;
}

bool IsRenderFile(const QString& dataRelativePath) {
    static const QRegularExpression pattern = RenderFilePattern();
    return pattern.match(dataRelativePath).hasMatch();
}
