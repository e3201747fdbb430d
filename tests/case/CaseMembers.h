#pragma once

// Members the medal case tests lay out: one decoration, a decorated Commodore, everything.

#include "case/CaseLayout.h"

#include <initializer_list>
#include <utility>

inline CaseMember CaseMemberWith(std::initializer_list<std::pair<const char*, int>> decorations,
                                 int rankIndex = -1, int fchg = 0) {
    CaseMember member;
    member.name = QStringLiteral("Morvane");
    member.callsign = QStringLiteral("HAWK");
    member.rankIndex = rankIndex;
    member.fchg = fchg;
    for (const auto& [field, value] : decorations)
        member.setDecoration(QLatin1String(field), value);
    return member;
}

// A Commodore (rank Captain) with two medals, the Imperial Cross, five ribbons and a silver
// honor-guard rank.
inline CaseMember DecoratedCommodore() {
    CaseMember member = CaseMemberWith(
        {{"GS", 1}, {"BS", 4}, {"IC", 1}, {"MoI", 2}, {"LoC", 1}, {"CoS", 1}, {"MoT_RH", 1}}, 4, 7);
    member.positionIndex = 4;
    return member;
}

// Every decoration at once, as a Grand Admiral in the honor guard's highest rank wears them.
inline CaseMember EverythingMember() {
    CaseMember member = CaseMemberWith(
        {{"MoH", 1},     {"IC", 1},      {"OoR", 1},     {"GOE", 1},     {"GS", 3},     {"SS", 7},
         {"BS", 12},     {"PC", 2},      {"ISM", 1},     {"MoI", 6},     {"MoT_BH", 1}, {"MoT_RH", 2},
         {"MoT_GH", 1},  {"IS_PW", 1},   {"IS_GW", 1},   {"IS_SW", 1},   {"IS_BW", 1},  {"IS_PR", 1},
         {"IS_GR", 1},   {"IS_SR", 1},   {"IS_BR", 1},   {"LoC", 6},     {"DFC", 4},    {"MoC_DOC", 1},
         {"MoC_POC", 1}, {"MoC_GOC", 1}, {"MoC_SOC", 1}, {"MoC_BOC", 1}, {"CoS", 1},    {"CoE", 1},
         {"CoL", 1},     {"CoB", 1},     {"OV", 19}},
        15, 20);
    member.positionIndex = 11;
    return member;
}
