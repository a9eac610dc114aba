// SPDX-License-Identifier: MIT
// Qt's own texts in the system's language: a field's context menu, the file
// dialog's buttons and labels, the names of keys in a shortcut. The
// program's own texts are Czech in every language: they are set as they
// are, never through a translation, and so are the message boxes' buttons
// ("OK", "&Yes", "&No") and the confirmation's caption, which the program
// names itself (dialogs.h).
//
// Runs once the application object exists and before any widget does:
// a widget takes Qt's texts when it is built.
#pragma once

#include <QLibraryInfo>
#include <QLocale>
#include <QString>

class QTranslator;

// Installs Qt's translation of its own texts (qtbase) for the first of
// locale's languages that folder has one for: on a Czech system Czech, on
// an English one English. Where folder has none, or the file cannot be read,
// nothing is installed and Qt's English stays, without a word. The window
// stays laid out left to right, also where the language is written from
// right to left. The translator belongs to the application; returns it, or
// null when none was installed.
QTranslator* installQtTranslations(
    const QLocale& locale = QLocale::system(),
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
