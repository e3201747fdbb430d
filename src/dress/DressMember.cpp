/*
 * Copies the main window's current member fields into a DressMember once, so later code works
 * without touching the window.
 */
#include "dress/DressMember.h"

#include "shell/Form1.h"
#include "shell/MemberVocabulary.h"

DressMember DressMemberFromMainWindow() {
    DressMember member;
    // Without a main window the defaults stay: name "Unknown", indices -1, and no decorations.
    if (!Form1)
        return member;
    const TForm1& form = *Form1;
    member.name = form.MemberName;
    member.positionIndex = form.PositionIndex;
    member.rankIndex = form.RankIndex;
    member.shipChosen = form.ShipChosen;
    member.wingChosen = form.WingChosen;
    member.squadChosen = form.SquadChosen;
    // Each name is read only when its flag is set, so unchosen names stay empty.
    if (member.shipChosen)
        member.shipName = form.ShipName();
    if (member.wingChosen)
        member.wingName = form.WingName();
    if (member.squadChosen)
        member.squadName = form.SquadName();
    member.elite = form.Elite();
    member.fchg = form.FCHG();
    // Every vocabulary decoration is stored, so decoration() returns the default 0 only for fields
    // outside the vocabulary.
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations())
        member.setDecoration(vocabulary::Text(decoration.field), form.decorationValue(decoration));
    return member;
}
