/*
 * Derives each piece's render file names from the piece table and builds one case-insensitive
 * pattern that recognises any file a render writes. IsRenderFile builds that pattern on its first
 * call and matches every later path against it.
 */
#include "designer/PieceRenderFiles.h"

#include "designer/Pieces.h"

#include <QRegularExpression>

namespace {

QRegularExpression RenderFilePattern() {
    QStringList names;
    for (const PieceDescription& piece : EveryPiece())
        for (const QString& name : RenderFileNames(piece.renderFiles))
            names << QRegularExpression::escape(name);
    // A mask lies beside its picture, wherever that is.
    names << QStringLiteral("(?:.*/)?[^/]*") + QRegularExpression::escape(QLatin1String(MaskFileSuffix));
    // The alternatives are anchored at the start, so "duty.pov" and "DUTY.POV.x1" match but
    // "sub/duty.pov" does not. Only the mask alternative may sit in a folder, as in
    // "logos/wing_mask.gif".
    return QRegularExpression(QStringLiteral("^(?:%1)(?:\\.[^/]*)?$").arg(names.join(u'|')),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

const PieceRenderFiles* FindPieceRenderFiles(const RenderTarget& target) {
    // Matching compares base-name text rather than addresses, so a copy of a RenderTarget still
    // finds its piece; the first entry in table order wins.
    for (const PieceDescription& piece : EveryPiece())
        if (qstrcmp(piece.renderFiles.target.renderBaseName, target.renderBaseName) == 0)
            return &piece.renderFiles;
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
