// SPDX-License-Identifier: MIT
// What Windows does not take as a file's name, though its file dialog lets
// the user type it. Such a save would not write the file the user named:
// "nul.png" goes to the null device and "succeeds", "kresba.png." is written
// as "kresba.png", and a character such as '?' is refused. So a save on
// Windows asks this first (picturefile.h).
#pragma once

#include <QString>

enum class WindowsNameProblem {
    None,
    ReservedName,        // a device's name: CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any suffix
    ForbiddenCharacter,  // one of < > : " | ? * or a control character
    TrailingDotOrSpace,  // Windows drops them from the end of a name
};

// The problem of a file's name (the last part of its path, without its
// folder), or None.
WindowsNameProblem windowsNameProblem(const QString& fileName);
