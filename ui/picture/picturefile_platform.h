// SPDX-License-Identifier: MIT
// What writing a picture's file asks of the system it runs on: one file a
// system answers these, and the build takes the system's
// (picturefile_posix.cpp, picturefile_windows.cpp).
#pragma once

#include <QString>

#include "picture/picturefile.h"

// Why the system does not take a file named fileName as the user typed it,
// before anything is written: a failure of the name itself, or None.
SaveFailure refusedName(const QString& fileName);

// Whether the name at the end of path is longer than its folder's file
// system takes, or the whole path longer than the system takes.
bool nameTooLong(const QString& path);

// Whether this user may write the file or folder at path.
bool isWritable(const QString& path);
