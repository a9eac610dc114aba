// SPDX-License-Identifier: MIT
// The tests' files: writing a fixture's file, reading a saved one back, and
// what a folder holds, so that a test sees whether a save left anything
// behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes bytes into the file at path, replacing what it held; true when all
// of them went in.
bool writeFile(const QString& path, const QByteArray& bytes);
// What the file at path holds; empty where it cannot be read.
QByteArray fileContents(const QString& path);
// The names in folder by name, hidden and system ones included (a temporary
// file of a save is hidden on some systems); none where it is no folder.
QStringList entries(const QString& folder);
