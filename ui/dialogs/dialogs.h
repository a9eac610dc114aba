// SPDX-License-Identifier: MIT
// The program's message dialogs. Each is modal, centred on the screen, sized
// to its text, and returns when the user has dismissed it; the owner window
// gets the focus back.
#pragma once

#include <QString>

class QDialog;
class QWidget;

// Runs dialog modally; once it is closed, the owner window gets the focus
// back, also where no window manager hands it over. Returns exec()'s result.
int runModal(QWidget* owner, QDialog& dialog);

// The executable's file name up to its first '.', every letter after the
// first in lower case: "spirala" for build/bin/spirala. In a page, which has
// no file for it, the same of the name the page starts it by (spirala).
QString applicationTitle();

// Caption = application title, no icon, one "OK" that Enter and Esc press.
void showInformation(QWidget* owner, const QString& text);

// Caption "Confirm", question icon, "&Yes" (default) and "&No" (Esc, close
// box). True only for Yes.
bool confirm(QWidget* owner, const QString& text);

// Caption = application title, error icon, one "OK". A full stop is appended
// when the text's last character has a code above that of '.'.
void showErrorReport(QWidget* owner, const QString& text);
