#pragma once

#include <QDir>
#include <QString>
#include <functional>

// One generator writes one family of files into the program folder (settings/ and data/).
// Each source file registers its generators with DATAGEN_STEP; main() runs them all in name order.
using DataStep = std::function<void(const QDir& programDir)>;

bool RegisterDataStep(const char* name, DataStep step);

// Writes a text file with CR LF line ends (the text is given with '\n').
void WriteTextFile(const QString& path, const QString& text);
// Writes bytes to a file, creating its folder.
void WriteBinaryFile(const QString& path, const QByteArray& bytes);

#define DATAGEN_CONCAT_INNER(a, b) a##b
#define DATAGEN_CONCAT(a, b) DATAGEN_CONCAT_INNER(a, b)
#define DATAGEN_STEP(name)                                                                                     \
    static void DATAGEN_CONCAT(datagenStep_, __LINE__)(const QDir& programDir);                                \
    static const bool DATAGEN_CONCAT(datagenRegistered_, __LINE__) =                                           \
        RegisterDataStep(name, DATAGEN_CONCAT(datagenStep_, __LINE__));                                        \
    static void DATAGEN_CONCAT(datagenStep_, __LINE__)(const QDir& programDir)
