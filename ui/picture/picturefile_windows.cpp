// SPDX-License-Identifier: MIT
// Writing a picture's file on Windows: the names Windows refuses
// (windowsfilenames.h), the longest name the folder's volume takes, and
// NTFS's access rights.
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "picture/picturefile_platform.h"
#include "picture/windowsfilenames.h"

SaveFailure refusedName(const QString& fileName) {
    switch (windowsNameProblem(fileName)) {
        case WindowsNameProblem::None:
            return SaveFailure::None;
        case WindowsNameProblem::ReservedName:
            return SaveFailure::ReservedName;
        case WindowsNameProblem::ForbiddenCharacter:
            return SaveFailure::ForbiddenCharacter;
        case WindowsNameProblem::TrailingDotOrSpace:
            return SaveFailure::TrailingDotOrSpace;
    }
    return SaveFailure::None;  // not a WindowsNameProblem
}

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

// On NTFS whether a file or folder is writable is a matter of its access
// rights, which Qt reads only when asked to.
bool isWritable(const QString& path) {
    const QNtfsPermissionCheckGuard accessRights;
    return QFileInfo(path).isWritable();
}
