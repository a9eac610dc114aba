// SPDX-License-Identifier: MIT
// The program's message dialogs. Each is modal, centred on the screen and
// sized to its text, and opens without an event loop of its own: the
// handler that opens it goes on and returns, the window's one loop goes on
// delivering the ticks and everything else, and what follows the answer
// runs once the user has dismissed the dialog, after the owner window has
// got the focus back.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Shows dialog modally, without a loop of its own, and deletes it once it
// is closed. Then the owner window gets the focus back, also where no
// window manager hands it over, and answered, if given, runs with the
// dialog's result.
void openModal(QWidget* owner, QDialog* dialog, std::function<void(int result)> answered = {});

// The executable's file name up to its first '.', every letter after the
// first in lower case: "spirala" for build/bin/spirala. In a page, which has
// no file for it, the same of the name the page starts it by (spirala).
QString applicationTitle();

// Caption = application title, no icon, one "OK" that Enter and Esc press.
void showInformation(QWidget* owner, const QString& text, std::function<void()> dismissed = {});

// Caption "Confirm", question icon, "&Yes" (default) and "&No" (Esc, close
// box). answered gets true only for Yes.
void confirm(QWidget* owner, const QString& text, std::function<void(bool yes)> answered);

// Caption = application title, error icon, one "OK". A full stop is appended
// when the text's last character has a code above that of '.'.
void showErrorReport(QWidget* owner, const QString& text, std::function<void()> dismissed = {});
