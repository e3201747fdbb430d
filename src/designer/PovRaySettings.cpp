#include "designer/PovRaySettings.h"

#include "platform/FileWriting.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The file-name extension rule: the part after the last dot of the file name is replaced; a
// name without a dot gets the extension.
QString WithExtension(const QString& path, const QString& extension) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot > slash ? path.left(dot) : path) + extension;
}

// The first "bin" of the path becomes "ini". The letters are matched without regard to case but
// kept as they are: this system's file names are case-sensitive, so the path is not lower-cased.
QString BinToIni(const QString& path) {
    const qsizetype at = path.indexOf(QStringLiteral("bin"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    return path.left(at) + QStringLiteral("ini") + path.mid(at + 3);
}

// The keys POV-Ray reads at start; T stands for the start time, T100 for it plus 100 seconds.
const char* const SettingsLines[] = {
    "[General]",
    "BigSplash=T",
    "RunCount=1",
    "ItsAboutTime=T100",
    "UseEditors=0",
    "DropToEditor=1",
    "CommandLine=",
    "BackgroundFile=0",
    "SaveSettingsOnExit=0",
    "TileBackground=1",
    "HideNewUserHelp=1",
    "CheckNewVersion=0",
    "CheckNews=0",
    "SendSystemInfo=0",
    "[TipOfTheDay]",
    "LastTipTime=T",
    "NextTip=1",
    "Enabled=0",
    "[Scripting]",
    "IO Restrictions=0",
    "ReadWriteSourceDir=1",
    "NoShellOuts=0",
    "[MainWindow]",
    "ShowCmd=1",
    "NormalPositionLeft=318",
    "NormalPositionTop=180",
    "NormalPositionRight=1015",
    "NormalPositionBottom=732",
    "UseToolbar=0",
    "UseTooltips=0",
    "UseRenderAnim=0",
    "[RenderWindow]",
    "NormalPositionX=208",
    "NormalPositionY=166",
    "Flags=0",
    "Use8BitMode=0",
    "MakeActive=1",
    "KeepAboveMain=1",
    "HideWhenMainMinimized=0",
    "AutoClose=0",
    "PreserveBitmap=1",
    "[Messages]",
    "KeepMessages=0",
    "[Renderer]",
    "AlertSound=64",
    "Completion=2260",
    "Priority=2305",
    "DutyCycle=9",
    "AlertOnCompletion=1",
    "AutoRender=1",
    "NoShelloutWait=0",
    "SystemNoActive=0",
    "[GUIExtensions]",
    "UseExtensions=0",
    "[Sounds]",
    "RenderCompleteSoundEnabled=0",
    "ParseErrorSoundEnabled=0",
    "RenderErrorSoundEnabled=0",
    "[Info]",
    "Rendering=0",
};

} // namespace

QString PovRaySettingsPath(const QString& povRayPath) {
    return BinToIni(WithExtension(povRayPath, QStringLiteral(".ini")));
}

QString PovRaySettingsBackupPath(const QString& povRayPath) {
    return BinToIni(WithExtension(povRayPath, QStringLiteral(".kavbak")));
}

QString PovRaySettingsText(qint64 now) {
    QString text;
    for (const char* line : SettingsLines) {
        QString l = QString::fromLatin1(line);
        if (l.endsWith(QStringLiteral("=T100")))
            l.replace(QStringLiteral("=T100"), u'=' + QString::number(now + 100));
        else if (l.endsWith(QStringLiteral("=T")))
            l.replace(QStringLiteral("=T"), u'=' + QString::number(now));
        text += l + QStringLiteral("\r\n");
    }
    return text;
}

void WritePovRaySettings(const QString& povRayPath) {
    WritePovRaySettings(povRayPath, QDateTime::currentSecsSinceEpoch());
}

bool IsOwnPovRaySettings(const QString& settingsPath) {
    QFile file(settingsPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(64 * 1024);
    static const QRegularExpression bigSplash(QStringLiteral("^BigSplash=(-?\\d+)\r$"),
                                              QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = bigSplash.match(QString::fromLatin1(bytes));
    return match.hasMatch() && bytes == PovRaySettingsText(match.captured(1).toLongLong()).toLatin1();
}

void WritePovRaySettings(const QString& povRayPath, qint64 now) {
    if (!QFileInfo::exists(povRayPath))
        return;
    const QString settings = PovRaySettingsPath(povRayPath);
    if (settings.isEmpty())
        return;
    // A file of the program's own (left by a render that was never completed) is simply replaced.
    // The user's file goes to the backup; when it cannot (a backup from an interrupted render is
    // still there, or the folder is read-only), the user's file stays and POV-Ray renders with it.
    if (QFileInfo::exists(settings) && !IsOwnPovRaySettings(settings)) {
        const QString backup = PovRaySettingsBackupPath(povRayPath);
        if (QFileInfo::exists(backup) || !QFile::rename(settings, backup))
            return;
    }
    TryWriteFileWhole(settings, PovRaySettingsText(now).toUtf8());
}

void RestorePovRaySettings(const QString& povRayPath) {
    const QString backup = PovRaySettingsBackupPath(povRayPath);
    if (backup.isEmpty() || !QFileInfo::exists(backup))
        return;
    const QString target = WithExtension(backup, QStringLiteral(".ini"));
    if (QFileInfo::exists(target)) {
        if (!IsOwnPovRaySettings(target))
            return; // a newer file of the user's own: both stay
        QFile::remove(target);
    }
    QFile::rename(backup, target);
}
