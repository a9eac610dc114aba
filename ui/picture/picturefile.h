// SPDX-License-Identifier: MIT
// Writing a saved picture's bytes into its file, and telling why it failed.
//
// writePictureFile writes through QSaveFile: the bytes go into a temporary
// file beside the target, which replaces the target only once all of them
// are on the disk. A failed save leaves no temporary file and the target as
// it was: absent, or an older file whole.
//
// The failure is decided from what the system answers in every language:
// what the target and its folder are, whether the name is longer than the
// folder's file system takes, whether they are writable, the disk's state
// and Qt's error code; never from an error's text, which follows the
// system's language. A failure that none of these explains is told in the
// system's own words. On Windows a name that Windows does not take as the
// user typed it is refused before anything is written. saveFailureReason
// tells each failure in Czech.
#pragma once

#include <QByteArray>
#include <QString>

enum class SaveFailure {
    None,              // written
    IsFolder,          // the target is a folder
    NoFolder,          // the target's folder does not exist
    NotFolder,         // the target's folder is a file
    NameTooLong,       // the name is longer than the folder's file system takes
    ReadOnlyDisk,      // the folder's disk is mounted read-only
    PermissionDenied,  // the folder is not writable for this user
    FileNotWritable,   // the target exists and is not writable for this user
    DiskFull,          // the disk has no room for the bytes
    NoFilesInFolder,   // the folder's file system has no room at all, as /proc's: it takes no files
    // On Windows only, where the name itself is refused (windowsfilenames.h):
    ReservedName,        // a device's name, as nul.png
    ForbiddenCharacter,  // a character that names may not hold, as '?'
    TrailingDotOrSpace,  // a dot or a space at the end, which Windows drops
    // Never from writePictureFile: a drawing too long for a vector file
    // (drawingrecord.h), which the picture's actions refuse to save as SVG.
    TooLongForSvg,
    Other,  // none of these: only the system's own words tell it
};

struct SaveResult {
    SaveFailure failure = SaveFailure::None;
    // The system's own words for the failure, in its language; empty when
    // the bytes were written.
    QString systemText;
};

SaveResult writePictureFile(const QString& path, const QByteArray& bytes);

// The reason of a failed save of path, in Czech, as the message tells it
// after the file's name; for Other with the system's own words beside it.
QString saveFailureReason(const QString& path, const SaveResult& result);
