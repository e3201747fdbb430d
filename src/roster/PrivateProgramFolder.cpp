#include "roster/PrivateProgramFolder.h"

#include "platform/ProgramPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace roster {

bool IsRenderOutput(const QString& relativePath) {
    static const QRegularExpression output(
        QStringLiteral(
            R"(^([^/]+\.(pov|bmp|png|pov-state)|[^/]+\.pov\.[^/]*|helmet/helmtex\.bmp|helmet/nametag\.gif|.*_mask\.gif)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return output.match(relativePath).hasMatch();
}

PrivateProgramFolder::PrivateProgramFolder(const QString& programDir)
    : m_dir(QDir::temp().filePath(QStringLiteral("kav2-render-XXXXXX"))) {
    if (!m_dir.isValid()) {
        m_error = m_dir.errorString();
        return;
    }
    const QDir program(programDir);
    const QDir work(m_dir.path());
    bool ok = QFile::link(program.absoluteFilePath(QStringLiteral("settings")),
                          work.filePath(QStringLiteral("settings")));
    const QDir data(program.filePath(QStringLiteral("data")));
    ok = ok && work.mkdir(QStringLiteral("data"));
    for (QDirIterator it(data.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         ok && it.hasNext();) {
        it.next();
        const QString relative = data.relativeFilePath(it.filePath());
        const QString mirror = work.filePath(QStringLiteral("data/") + relative);
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(mirror);
        else if (!IsRenderOutput(relative))
            ok = QFile::link(it.fileInfo().absoluteFilePath(), mirror);
    }
    if (!ok) {
        m_error = QStringLiteral("cannot make a private copy of %1 in %2").arg(programDir, m_dir.path());
        m_dir.remove();
    }
}

QString PrivateProgramFolder::path() const {
    return m_error.isEmpty() ? WithTrailingSlash(m_dir.path()) : QString();
}

} // namespace roster
