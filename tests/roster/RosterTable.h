#pragma once

// Reading roster.csv back as a spreadsheet reads it.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// RFC 4180: fields separated by commas, quoted fields with doubled quotes, rows ended by CR LF.
inline QList<QStringList> ParseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << std::exchange(field, QString());
        } else if (c == u'\n') {
            row << std::exchange(field, QString());
            rows << std::exchange(row, QStringList());
        } else if (c != u'\r') {
            field += c;
        }
    }
    return rows;
}
