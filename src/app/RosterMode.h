#pragma once

// The roster from the command line (roster/RosterJobs.h tells the command). The program opens or
// imports each member in its own out-of-sight main window, as the batch mode does, and presses each
// piece's button there to learn whether the member has the piece; the pictures themselves are made
// by one batch run each (roster/RosterPool.h).

#include "roster/RosterJobs.h"
#include "roster/RosterReport.h"

#include <QList>
#include <QTextStream>

// The program's entry for a roster command line: exit status 0 when every picture asked for is
// done or kept, 2 when a member or a picture failed, 1 for wrong arguments, 128 + the signal when
// TERM, INT or HUP stopped it.
int RunRosterMode(int argc, char* argv[]);

// The roster on a running program whose windows exist. Progress and messages go to err, the
// commands of --list to out.
int RunRoster(const roster::RosterOptions& options, QTextStream& out, QTextStream& err);

// Opens or imports the member on the main window (an imported member is kept as a profile in its
// profileFile, rewritten only when the record changed) and presses each piece's button: a refusal
// makes the piece's row skipped with the button's message.
roster::MemberEntry CheckRosterMember(const roster::RosterMember& member,
                                      const QList<const PieceDescription*>& pieces);
