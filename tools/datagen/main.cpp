/*
 * Runs the data-generation steps registered by name through RegisterDataStep, and provides the
 * file writers they use. Main runs the steps in name order against the program folder given first:
 * all of them when no names follow, otherwise only those named. A thrown std::exception stops the
 * run with exit code 2.
 */
#include "datagen/DataGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {
std::map<std::string, DataStep>& steps() {
    static std::map<std::string, DataStep> all;
    return all;
}
} // namespace

bool RegisterDataStep(const char* name, DataStep step) {
    // A repeated name replaces the step registered before it.
    steps()[name] = std::move(step);
    return true;
}

void WriteBinaryFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
    // unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void WriteTextFile(const QString& path, const QString& text) {
    QString crlf = text;
    // Existing CRLF pairs are collapsed first, so "a\r\nb" becomes "a\r\nb" again rather than
    // "a\r\r\nb".
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(u'\n', QLatin1String("\r\n"));
    WriteBinaryFile(path, crlf.toUtf8());
}

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv); // pictures are painted with QPainter
    if (argc < 2) {
        std::fprintf(stderr, "usage: datagen <program folder> [step...]\n");
        return 1;
    }
    QDir programDir(QString::fromLocal8Bit(argv[1]));
    programDir.mkpath(QStringLiteral("settings"));
    programDir.mkpath(QStringLiteral("data"));
    try {
        for (const auto& [name, step] : steps()) {
            bool wanted = argc == 2;
            for (int i = 2; i < argc; ++i)
                wanted = wanted || name == argv[i];
            if (wanted)
                step(programDir);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "datagen: %s\n", error.what());
        return 2;
    }
    return 0;
}
