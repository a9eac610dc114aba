// SPDX-License-Identifier: MIT
// Writing a picture's file on Linux and the browser's in-memory files: every
// name is taken, and the system tells a name too long itself.
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "picture/picturefile_platform.h"

SaveFailure refusedName(const QString&) { return SaveFailure::None; }

// The system's own answer: looking the target up fails with ENAMETOOLONG
// where its name is longer than the folder's file system takes (255 bytes
// on ext4 and tmpfs), or the whole path longer than the system takes.
bool nameTooLong(const QString& path) {
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENAMETOOLONG;
}

bool isWritable(const QString& path) { return QFileInfo(path).isWritable(); }
