// The piece table: every name a piece is known by leads to that piece alone, and no file a render
// writes belongs to two pieces.

#include "designer/Pieces.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

// Each piece must be found again by its name, its enum value and its render target. Each kind of
// name is lower-cased into a set, and a set holds as many entries as there are pieces only if no
// two pieces share that name regardless of case.
TEST(Pieces, EveryNameLeadsToItsPieceAlone) {
    QSet<QString> names, profileTypes, profileExtensions, renderBases;
    for (const PieceDescription& piece : EveryPiece()) {
        EXPECT_EQ(FindPiece(QLatin1String(piece.name)), &piece) << piece.name;
        EXPECT_EQ(&DescriptionOf(piece.piece), &piece) << piece.name;
        EXPECT_EQ(FindPieceRenderFiles(piece.renderFiles.target), &piece.renderFiles) << piece.name;
        names << QString::fromLatin1(piece.name).toLower();
        profileTypes << QString::fromLatin1(piece.profile.type).toLower();
        profileExtensions << QString::fromLatin1(piece.profile.extension).toLower();
        renderBases << QString::fromLatin1(piece.renderFiles.target.renderBaseName).toLower();
    }
    const qsizetype count = EveryPiece().size();
    EXPECT_EQ(names.size(), count);
    EXPECT_EQ(profileTypes.size(), count);
    EXPECT_EQ(profileExtensions.size(), count);
    EXPECT_EQ(renderBases.size(), count);
    // Command-line names are taken as written.
    for (const char* name : {"", "Dress", "dress ", "dress,duty", "dres"})
        EXPECT_EQ(FindPiece(QString::fromLatin1(name)), nullptr) << name;
}

TEST(Pieces, NoRenderFileBelongsToTwoPieces) {
    QHash<QString, QString> owner; // lower-case name: a name differing only in case is the same file
    // Every render file name of every piece must pass IsRenderFile and is recorded with its owner.
    // A second piece listing the same name, in any case, is reported together with the first
    // owner.
    for (const PieceDescription& piece : EveryPiece())
        for (const QString& name : RenderFileNames(piece.renderFiles)) {
            EXPECT_TRUE(IsRenderFile(name)) << name.toStdString();
            const QString key = name.toLower();
            EXPECT_FALSE(owner.contains(key)) << name.toStdString() << " is written by the "
                                              << owner.value(key).toStdString() << " and the " << piece.name;
            owner.insert(key, QLatin1String(piece.name));
        }
}

TEST(Pieces, ProfileFolderNamesAndListsInWords) {
    EXPECT_EQ(ProfileFileName(DescriptionOf(DesignerPiece::Helmet)), QStringLiteral("helmet.khs"));
    // ListedInWords puts the given word only before the last item and commas between the earlier
    // ones. One item stands alone, and an empty list gives an empty string.
    const struct {
        QStringList texts;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b"}, "a or b"},
        {{"a", "b", "c"}, "a, b or c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListedInWords(c.texts, QStringLiteral(" or ")), QLatin1String(c.expected)) << c.expected;
}
