#pragma once

// Record documents as the corps database serves them, for import tests.

#include "shell/DatabaseImport.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// A Squadron Commander's record with every numeric element 0 unless overridden; an override of "-"
// leaves the element out.
inline QByteArray RecordXml(const QMap<QString, QString>& overrides = {}) {
    QMap<QString, QString> elements = {{"name", "Anna Vell"}, {"callsign", "Vixen"}, {"position", "2"},
                                       {"rank", "5"},         {"fchg", ""},          {"fchgname", "None"}};
    for (const QString& e : ImportedDecorationElements())
        elements.insert(e, "0");
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        elements.insert(it.key(), it.value());
    QByteArray xml = "<?xml version=\"1.0\"?>\n<kav>\n <member>\n";
    for (auto it = elements.begin(); it != elements.end(); ++it)
        if (it.value() != "-")
            xml += "  <" + it.key().toUtf8() + ">" + it.value().toHtmlEscaped().toUtf8() + "</" +
                   it.key().toUtf8() + ">\n";
    return xml + " </member>\n</kav>\n";
}
