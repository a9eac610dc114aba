// SPDX-License-Identifier: MIT
#include "picture/picturefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <optional>

#include "picture/picturefile_platform.h"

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

// Asked once the save has failed, so that a path that changed meanwhile (a
// folder removed while the file dialog was open) is told as it now is.
SaveFailure failureOf(const QString& path, qint64 size, QFileDevice::FileError code) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) return SaveFailure::IsFolder;
    if (!folder.exists()) return SaveFailure::NoFolder;
    if (!folder.isDir()) return SaveFailure::NotFolder;
    if (nameTooLong(path)) return SaveFailure::NameTooLong;
    // Before the permissions: on a read-only disk nothing is writable.
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isReadOnly()) return SaveFailure::ReadOnlyDisk;
    if (!isWritable(folder.absoluteFilePath())) return SaveFailure::PermissionDenied;
    // QSaveFile refuses to replace it, though the folder would allow that.
    if (target.exists() && !isWritable(path)) return SaveFailure::FileNotWritable;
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
    const SaveFailure refused = refusedName(QFileInfo(path).fileName());
    if (refused != SaveFailure::None) return {refused, {}};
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
