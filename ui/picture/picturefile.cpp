// SPDX-License-Identifier: MIT
#include "picture/picturefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <optional>

#include "picture/windowsfilenames.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>

#include <cerrno>
#endif

namespace {

// Each failure as a save's message tells it, in Czech; a case for each, so
// that a failure without its words is a warning (-Wswitch). %1 is the
// folder, or for Other the system's own words, which alone can tell that
// failure.
const char* czechReason(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::None:
            return "";
        case SaveFailure::IsFolder:
            return "tak se jmenuje složka";
        case SaveFailure::NoFolder:
            return "složka %1 neexistuje";
        case SaveFailure::NotFolder:
            return "%1 není složka";
        case SaveFailure::NameTooLong:
            return "název je pro tento systém souborů příliš dlouhý";
        case SaveFailure::ReadOnlyDisk:
            return "disk je jen pro čtení";
        case SaveFailure::PermissionDenied:
            return "chybí oprávnění k zápisu do složky %1";
        case SaveFailure::FileNotWritable:
            return "chybí oprávnění k zápisu do souboru";
        case SaveFailure::DiskFull:
            return "na disku není dost místa";
        case SaveFailure::NoFilesInFolder:
            return "do složky %1 nelze ukládat soubory";
        case SaveFailure::ReservedName:
            return "takový název má ve Windows zařízení";
        case SaveFailure::ForbiddenCharacter:
            return "název obsahuje znak, který Windows v názvech nedovolí";
        case SaveFailure::TrailingDotOrSpace:
            return "Windows nedovolí název zakončený tečkou nebo mezerou";
        case SaveFailure::TooLongForSvg:
            return "kresba je příliš dlouhá pro vektorový soubor, uložte ji jako obrázek PNG";
        case SaveFailure::Other:
            return "zápis se nezdařil (%1)";
    }
    return "";  // not a SaveFailure
}

// Qt's code and text for a failed save.
struct QtError {
    QFileDevice::FileError code;
    QString text;
};

// All of bytes, or false: a short write is followed by another, which fails
// with the reason where the disk takes no more.
bool writeAll(QIODevice& device, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 count = device.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0) return false;
        done += count;
    }
    return true;
}

// Nothing once bytes are in the file at path. On failure the temporary
// file is gone when this returns: commit removes it, or output's destructor.
std::optional<QtError> save(const QString& path, const QByteArray& bytes) {
    // Unbuffered: a write that the disk takes only part of fails here, where
    // writing the rest tells why. Through Qt's write buffer the flush at
    // commit takes a short write for a whole one and keeps a cut-off file.
    QSaveFile output(path);
    const bool written = output.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         writeAll(output, bytes) && output.commit();
    if (written) return std::nullopt;
    return QtError{output.error(), output.errorString()};
}

#ifdef Q_OS_WIN
// The name against the longest that the folder's volume states it takes
// (255 UTF-16 units on NTFS). The system has no answer of its own: wine
// answers the save of such a name, and a look at it, as for a file not
// found (ERROR_FILE_NOT_FOUND), which a missing file gets too.
bool nameTooLong(const QString& path) {
    const QFileInfo target(path);
    QString root = QDir::toNativeSeparators(QStorageInfo(target.absolutePath()).rootPath());
    if (!root.endsWith(QLatin1Char('\\'))) root += QLatin1Char('\\');
    DWORD longest = 0;
    if (!GetVolumeInformationW(reinterpret_cast<const wchar_t*>(root.utf16()), nullptr, 0, nullptr,
                               &longest, nullptr, nullptr, 0))
        return false;
    return static_cast<DWORD>(target.fileName().size()) > longest;
}
#else
// The system's own answer: looking the target up fails with ENAMETOOLONG
// where its name is longer than the folder's file system takes (255 bytes
// on ext4 and tmpfs), or the whole path longer than the system takes.
bool nameTooLong(const QString& path) {
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENAMETOOLONG;
}
#endif

// Asked once the save has failed, so that a path that changed meanwhile (a
// folder removed while the file dialog was open) is told as it now is.
SaveFailure failureOf(const QString& path, qint64 size, QFileDevice::FileError code) {
#ifdef Q_OS_WIN
    // On NTFS whether a folder is writable is a matter of its access rights,
    // which Qt reads only when asked to.
    const QNtfsPermissionCheckGuard accessRights;
#endif
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) return SaveFailure::IsFolder;
    if (!folder.exists()) return SaveFailure::NoFolder;
    if (!folder.isDir()) return SaveFailure::NotFolder;
    if (nameTooLong(path)) return SaveFailure::NameTooLong;
    // Before the permissions: on a read-only disk nothing is writable.
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isReadOnly()) return SaveFailure::ReadOnlyDisk;
    if (!folder.isWritable()) return SaveFailure::PermissionDenied;
    // QSaveFile refuses to replace it, though the folder would allow that.
    if (target.exists() && !target.isWritable()) return SaveFailure::FileNotWritable;
    // Qt reports a write that found the disk full (ENOSPC) as a resource
    // error; the room left tells a full disk that failed the opening too.
    // A file system of no size at all (as /proc) is not full: it holds no
    // files of ours, and so refuses the file when it is made.
    if (code == QFileDevice::ResourceError ||
        (disk.bytesTotal() > 0 && disk.bytesAvailable() < size))
        return SaveFailure::DiskFull;
    if (code == QFileDevice::OpenError && disk.bytesTotal() == 0)
        return SaveFailure::NoFilesInFolder;
    // What the folder and the disk do not explain ends here, told in the
    // system's words: an exceeded disk quota (Qt reports it as any failed
    // write, and the disk itself still has room), a process out of file
    // descriptors.
    return SaveFailure::Other;
}

}  // namespace

SaveResult writePictureFile(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_WIN
    switch (windowsNameProblem(QFileInfo(path).fileName())) {
        case WindowsNameProblem::None:
            break;
        case WindowsNameProblem::ReservedName:
            return {SaveFailure::ReservedName, {}};
        case WindowsNameProblem::ForbiddenCharacter:
            return {SaveFailure::ForbiddenCharacter, {}};
        case WindowsNameProblem::TrailingDotOrSpace:
            return {SaveFailure::TrailingDotOrSpace, {}};
    }
#endif
    const std::optional<QtError> error = save(path, bytes);
    if (!error) return {};
    return {failureOf(path, bytes.size(), error->code), error->text};
}

QString saveFailureReason(const QString& path, const SaveResult& result) {
    const QString text = QString::fromUtf8(czechReason(result.failure));
    if (!text.contains(QLatin1String("%1"))) return text;
    return text.arg(result.failure == SaveFailure::Other
                        ? result.systemText
                        : QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}
