// settings/fleet.ini: the fleet structure the main window's unit lists show.

#include "datagen/FleetData.h"

#include "datagen/DataGenerator.h"

namespace {

// The squadrons keep the order given here. That order becomes their numbering 1..N in fleet.ini.
FleetWing Wing(const char* name, std::initializer_list<const char*> squadrons) {
    FleetWing wing{QString::fromLatin1(name), {}};
    for (const char* squadron : squadrons)
        wing.squadrons << QString::fromLatin1(squadron);
    return wing;
}

} // namespace

// The function-local static is built on the first call and then shared by reference with every
// caller. Callers may keep the reference for the program's lifetime.
const std::vector<FleetShip>& FleetShips() {
    // Wing names are section names of the file, so they are unique across the fleet: the wings are
    // numbered through the whole fleet in Roman numerals.
    static const std::vector<FleetShip> ships = {
        {QStringLiteral("DSC Sovereign"),
         {Wing("Wing I", {"Avenger", "Tempest", "Harrier", "Sabre"}),
          Wing("Wing II", {"Specter", "Warden", "Corsair"}), Wing("Wing III", {"Nightfall"})}},
        {QStringLiteral("HC Challenge"),
         {Wing("Wing IV", {"Lancer", "Vortex", "Talon"}), Wing("Wing V", {"Ravager", "Phantom"})}},
        {QStringLiteral("HC Subjugator"),
         {Wing("Wing VI", {"Havoc", "Onslaught", "Reaver"}), Wing("Wing VII", {"Cyclone", "Gauntlet"})}},
        {QStringLiteral("RC80B Redemption"), {Wing("Wing VIII", {"Stalker", "Wraith", "Blackwind"})}},
        {QStringLiteral("FRG Resolute"),
         {Wing("Wing IX", {"Ironclad", "Firebrand"}), Wing("Wing X", {"Sentinel", "Outrider"})}},
    };
    return ships;
}

// Like the ships, the elites are a static list returned by reference. They appear in no wing.
const QStringList& EliteSquadrons() {
    static const QStringList elites = {QStringLiteral("Omega"), QStringLiteral("Praetorian"),
                                       QStringLiteral("Vindicator")};
    return elites;
}

// The names come in ship order, then wing order, then the elites. Duplicates are not removed, so
// the first name is "Avenger" and the last is "Vindicator".
QStringList AllSquadronNames() {
    QStringList names;
    for (const FleetShip& ship : FleetShips())
        for (const FleetWing& wing : ship.wings)
            names << wing.squadrons;
    return names << EliteSquadrons();
}

// The file is written depth first: [fleet] names the ships, each ship's section is followed by its
// wings' sections, and [elites] comes last.
QString FleetFileText() {
    QString text;
    auto section = [&text](const QString& name, const QStringList& children) {
        text += QStringLiteral("[%1]\n").arg(name);
        text += QStringLiteral("count=%1\n").arg(children.size());
        for (int i = 0; i < children.size(); ++i)
            text += QStringLiteral("%1=%2\n").arg(i + 1).arg(children[i]);
        text += QLatin1Char('\n');
    };
    // The lines starting with ';' are the file's comments and come before any section.
    text +=
        QStringLiteral("; Fleet structure of the Dravenhold Varn Corps: ships, their wings and squadrons.\n");
    text += QStringLiteral("; A ship's or wing's name is also the section listing its children.\n\n");
    QStringList shipNames;
    for (const FleetShip& ship : FleetShips())
        shipNames << ship.name;
    // The ship names listed here must match the section names written below, because a reader
    // looks each child up by its name.
    section(QStringLiteral("fleet"), shipNames);
    for (const FleetShip& ship : FleetShips()) {
        QStringList wingNames;
        for (const FleetWing& wing : ship.wings)
            wingNames << wing.name;
        section(ship.name, wingNames);
        for (const FleetWing& wing : ship.wings)
            section(wing.name, wing.squadrons);
    }
    section(QStringLiteral("elites"), EliteSquadrons());
    return text;
}

// The path is relative to programDir, so the file lands in the settings folder beside the program.
DATAGEN_STEP("fleet") {
    WriteTextFile(programDir.filePath(QStringLiteral("settings/fleet.ini")), FleetFileText());
}
