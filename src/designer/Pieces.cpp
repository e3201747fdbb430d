/*
 * Holds the single table of the four designer pieces and answers questions from it. Pieces can be
 * looked up by enum or by command-line name, and the table yields profile file names, lists of
 * names in table order, and a sentence-style join.
 */
#include "designer/Pieces.h"

namespace {

// Only the helmet has side files; every other piece gets an empty span.
constexpr const char* HelmetSideFiles[] = {HelmetTextureFile, NametagFile, HelmetLogoCopyFiles[0],
                                           HelmetLogoCopyFiles[1]};

// This order is the order of EveryPiece, PieceNames and PieceProfileFileNames.
const PieceDescription Pieces[] = {
    {DesignerPiece::Dress, "dress", "dress uniform", DressProfileKind, {DressRenderTarget, {}}},
    {DesignerPiece::Duty, "duty", "duty uniform", DutyProfileKind, {DutyRenderTarget, {}}},
    {DesignerPiece::Helmet,
     "helmet",
     "pilot's helmet",
     HelmetProfileKind,
     {HelmetRenderTarget, HelmetSideFiles}},
    {DesignerPiece::Case, "case", "medal case", CaseProfileKind, {CaseRenderTarget, {}}},
};

} // namespace

std::span<const PieceDescription> EveryPiece() {
    return Pieces;
}

const PieceDescription& DescriptionOf(DesignerPiece piece) {
    for (const PieceDescription& description : Pieces)
        if (description.piece == piece)
            return description;
    // A value matching no entry falls back to the first entry rather than failing.
    return Pieces[0];
}

const PieceDescription* FindPiece(const QString& name) {
    for (const PieceDescription& description : Pieces)
        if (name == QLatin1String(description.name))
            return &description;
    return nullptr;
}

QString ProfileFileName(const PieceDescription& piece) {
    // "duty", '.' and "kdu" give "duty.kdu".
    return QLatin1String(piece.name) + u'.' + QLatin1String(piece.profile.extension);
}

QStringList PieceNames() {
    QStringList names;
    for (const PieceDescription& piece : Pieces)
        names << QLatin1String(piece.name);
    return names;
}

QStringList PieceProfileFileNames() {
    QStringList names;
    for (const PieceDescription& piece : Pieces)
        names << ProfileFileName(piece);
    return names;
}

QString ListedInWords(const QStringList& texts, const QString& lastJoin) {
    // An empty list gives an empty string and a single text comes back alone; {"a","b","c"} with "
    // or " gives "a, b or c".
    if (texts.size() < 2)
        return texts.join(QString());
    return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + lastJoin + texts.last();
}
