#pragma once

#include <QString>

#include <map>

// The part of the member record the dress uniform shows, as plain values: the dress designer and
// its scene writer read the main window once into this and work from it.
struct DressMember {
    QString name = QStringLiteral("Unknown");
    int positionIndex = -1;
    int rankIndex = -1;
    bool shipChosen = false;
    bool wingChosen = false;
    bool squadChosen = false;
    QString shipName; // valid only while the matching flag is set
    QString wingName;
    QString squadName;
    bool elite = false;
    int fchg = 0; // honor-guard rank, 0 none, 1..20
    // Decoration values by record field name ("GS", "MoT_BH", "OV"); a missing field is 0.
    std::map<QString, int> decorations;

    int decoration(const QString& field) const {
        const auto found = decorations.find(field);
        return found == decorations.end() ? 0 : found->second;
    }
    void setDecoration(const QString& field, int value) { decorations[field] = value; }
};

// The member as the main window holds it now.
DressMember DressMemberFromMainWindow();
