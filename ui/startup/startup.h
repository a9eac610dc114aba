// SPDX-License-Identifier: MIT
// Everything the program sets up around its window, before the window is
// built, in the two moments that allow it: prepareDisplay before the
// application object exists, prepareApplication once it does. The program's
// main and the window tests' main call both, so the tests see the window as
// the program shows it.
#pragma once

#include <QLocale>
#include <QString>
#include <functional>

class QTranslator;

// Settings of the connection to the display; must run before the
// application object exists.
//
// The windows name the program's desktop entry, SPIRALA_APP_ID.desktop, so
// that a Wayland desktop shows them with its name and icon.
//
// The animation updates a few pixels once a display frame. Through X's
// shared-memory images each such update waits for a round trip to the
// server; sent over the connection itself it does not, and a small rectangle
// costs no more to send than to describe. So the window's pixels go that way:
// QT_XCB_NO_MITSHM=1, unless the environment already sets QT_XCB_NO_MITSHM,
// in which case the user's value stands. On Windows, which has no X, and in
// the browser, nothing.
void prepareDisplay();

// Once the application object exists and before any widget does:
//  - the form's font, "MS Sans Serif", where the system does not have it, is
//    mapped to its TrueType successor, as Windows maps it, or to
//    metric-compatible faces (Microsoft Sans Serif, Liberation Sans, then
//    DejaVu Sans);
//  - Qt's own texts follow the system's language (installQtTranslations);
//  - screen readers see the form as a window with its controls straight
//    below it (formaccessibility.h);
//  - the program's icon becomes every window's once the first window has
//    painted its first frame;
//  - in the browser, which has neither the system's fonts nor Qt's
//    translations, both come from inside the program: Liberation Sans, and
//    Qt's Czech texts; and once the program ends, the page says so
//    (startup_web.cpp).
void prepareApplication();

// Where Qt's translations of its own texts are: Qt's folder on the desktop,
// inside the program in the browser.
QString qtTranslationsFolder();

// Qt's own texts in the system's language: a field's context menu, the file
// dialog's buttons and labels, the names of keys in a shortcut. The
// program's own texts are Czech in every language: they are set as they
// are, never through a translation, and so are the message boxes' buttons
// ("OK", "&Yes", "&No") and the confirmation's caption, which the program
// names itself (dialogs.h).
//
// Installs Qt's translation of its own texts (qtbase) for the first of
// locale's languages that folder has one for: on a Czech system Czech, on
// an English one English. Where folder has none, or the file cannot be read,
// nothing is installed and Qt's English stays, without a word. The window
// stays laid out left to right, also where the language is written from
// right to left. The translator belongs to the application; returns it, or
// null when none was installed. A widget takes Qt's texts when it is built.
QTranslator* installQtTranslations(
    const QLocale& locale = QLocale::system(),
    const QString& folder = qtTranslationsFolder());

// Runs `then` once the application's first window has painted its first
// frame: a window's first Paint comes before its children's, so `then` runs
// once the event loop is back, when the whole frame has been painted and
// flushed.
void afterFirstFrame(std::function<void()> then);
