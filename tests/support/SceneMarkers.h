#pragma once

#include "designer/SceneFileFrame.h"

#include <gtest/gtest.h>

// The value a scene writer gives a marker; a marker missing from the table fails the test.
inline QString Marker(const MarkerTable& table, const char* marker) {
    for (const auto& [name, value] : table)
        if (name == QLatin1String(marker))
            return value;
    ADD_FAILURE() << "no marker " << marker;
    return {};
}
