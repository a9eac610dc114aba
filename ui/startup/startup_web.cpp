// SPDX-License-Identifier: MIT
// Start-up in the browser. A page has neither the system's fonts nor Qt's
// translations folder: the form's face, Liberation Sans, and Qt's Czech
// texts are built into the program (ui/CMakeLists.txt) and taken from its
// resources. A page cannot close its tab: once the program has ended, the
// page's spiralaEnded() (app/web/index.html) tells the user so and offers to
// start it again.
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <emscripten.h>

#include "startup/platform.h"
#include "startup/startup.h"

void preparePlatformDisplay() {}

void preparePlatformApplication() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        EM_ASM({
            if (typeof spiralaEnded === 'function') spiralaEnded();
        });
    });
}

QString qtTranslationsFolder() { return QStringLiteral(":/translations"); }
