#include "shell/FleetStructure.h"

#include "platform/IniFile.h"

#include <algorithm>

FleetSection ReadFleetSection(const IniFile& fleet, const QString& section) {
    FleetSection read;
    read.declaredCount = fleet.readInteger(section, QStringLiteral("count"), 0);
    // Every key counts as an entry, "count" too: a count of 3 beside the keys "1" and "2" still
    // lists the two names and then "null", as a hand-edited file may expect.
    const int entries = static_cast<int>(fleet.keys(section).size());
    const int count = std::min(read.declaredCount, entries);
    read.countCut = count < read.declaredCount;
    for (int i = 1; i <= count; ++i)
        read.names << fleet.readString(section, QString::number(i), QStringLiteral("null"));
    return read;
}

QString FleetCountCutMessage(const QString& section, const FleetSection& read) {
    return QStringLiteral("The fleet structure file settings/fleet.ini gives the section [%1] a count of %2, "
                          "but the section holds only %3 entries; only those are listed.")
        .arg(section)
        .arg(read.declaredCount)
        .arg(read.names.size());
}
