#pragma once

// The pieces a member's pictures show, each described once: the name the command line and the
// pictures use, the noun messages use, its designer profile's kind and the files its render
// writes. The batch, the roster and its gallery, the start-up clean-up and the private program
// folders read this table; the windows that go with a piece (its button on the main window, its
// designer) are found by its DesignerPiece (app/PieceWindows.h). Nothing here makes a widget.

#include "designer/PieceRenderFiles.h"

#include <QString>
#include <QStringList>
#include <span>

// The kind of a designer profile file: its header's type, its extension and how it is named.
struct ProfileKind {
    const char* type;      // "System"/"type": "duty"
    const char* extension; // without the dot: "kdu"
    const char* noun;      // "duty uniform": titles, filter, group caption and messages
};

inline constexpr ProfileKind HelmetProfileKind{"helmet", "khs", "helmet"};
inline constexpr ProfileKind DutyProfileKind{"duty", "kdu", "duty uniform"};
inline constexpr ProfileKind DressProfileKind{"dress", "kdr", "dress uniform"};
inline constexpr ProfileKind CaseProfileKind{"case", "kmc", "medal case"};

enum class DesignerPiece { Dress, Duty, Helmet, Case };

struct PieceDescription {
    DesignerPiece piece;
    const char* name;             // the value of --render and of --pieces, and in picture names: "dress"
    const char* noun;             // as messages name it: "dress uniform"
    const ProfileKind& profile;   // its designer's profiles
    PieceRenderFiles renderFiles; // what its render writes into the data folder
};

// Every piece, in the order the designers are made and the gallery shows them.
std::span<const PieceDescription> EveryPiece();
const PieceDescription& DescriptionOf(DesignerPiece piece);
// The piece named so on the command line, or nullptr.
const PieceDescription* FindPiece(const QString& name);

// The name of the piece's designer profile in a profile folder: "dress.kdr".
QString ProfileFileName(const PieceDescription& piece);

// Every piece's name, or every piece's profile file name, in the table's order.
QStringList PieceNames();
QStringList PieceProfileFileNames();
// The texts as a sentence lists them: "dress, duty, helmet and case" for lastJoin " and ".
QString ListedInWords(const QStringList& texts, const QString& lastJoin);
