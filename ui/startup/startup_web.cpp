// SPDX-License-Identifier: MIT
// Start-up in the browser. A page has neither the system's fonts nor Qt's
// translations folder: the form's face, Liberation Sans, and Qt's Czech
// texts are built into the program (ui/CMakeLists.txt) and taken from its
// resources. A message box's default button keeps the focus, as on the
// desktop. A page cannot close its tab: once the program has ended, the
// page's spiralaEnded() (app/web/index.html) tells the user so and offers to
// start it again.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <emscripten.h>

#include "startup/platform.h"
#include "startup/startup.h"

namespace {

// A message box gives its default button the focus, so that Enter presses
// it (Yes in the confirmation). In the page the box's window is activated
// before it is visible, and the activation, finding its focus widget not
// yet shown, moves the focus on to the next button; this gives it back to
// the default button once the box shows.
class DefaultButtonFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (box && box->defaultButton())
                box->defaultButton()->setFocus(Qt::ActiveWindowFocusReason);
        }
        return false;
    }
};

}  // namespace

void preparePlatformDisplay() {}

void preparePlatformApplication() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    QCoreApplication::instance()->installEventFilter(
        new DefaultButtonFocus(QCoreApplication::instance()));
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        EM_ASM({
            if (typeof spiralaEnded === 'function') spiralaEnded();
        });
    });
}

QString qtTranslationsFolder() { return QStringLiteral(":/translations"); }
