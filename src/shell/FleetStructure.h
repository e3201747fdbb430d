#pragma once

// Reading the fleet structure file (settings/fleet.ini): each section lists names under the keys
// "1".."count". The file is maintained outside the program, so its counts are not trusted blindly.

#include <QString>
#include <QStringList>

class IniFile;

struct FleetSection {
    // The names "1".."count" in order; a missing key reads as "null".
    QStringList names;
    // The count the section gives (0 when missing or not a number).
    int declaredCount = 0;
    // A count larger than the entries the section holds is cut to that number: a section cannot
    // name more units than it has lines, and an absurd count must not fill a list for ever.
    bool countCut = false;
};

FleetSection ReadFleetSection(const IniFile& fleet, const QString& section);

// The message for a section whose count was cut.
QString FleetCountCutMessage(const QString& section, const FleetSection& read);
