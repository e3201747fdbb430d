#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The corps' fleet as supplied with the program: ships carry wings, wings hold squadrons, and a few
// elite squadrons belong to no ship. FleetData.cpp writes it as settings/fleet.ini; other
// generators (squadron patches) read the same tables.
struct FleetWing {
    QString name;
    QStringList squadrons;
};

struct FleetShip {
    QString name;
    std::vector<FleetWing> wings;
};

const std::vector<FleetShip>& FleetShips();
const QStringList& EliteSquadrons();
// Every squadron name, the elite ones last.
QStringList AllSquadronNames();
// The text of settings/fleet.ini for the tables above.
QString FleetFileText();
