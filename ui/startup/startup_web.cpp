// SPDX-License-Identifier: MIT
// Start-up in the browser. A page has neither the system's fonts nor Qt's
// translations folder: the form's face, Liberation Sans, and Qt's Czech
// texts are built into the program (ui/CMakeLists.txt) and taken from its
// resources. A page cannot close its tab: once the program has ended, the
// page's spiralaEnded() (app/web/index.html) tells the user so and offers to
// start it again. A message box keeps its default button focused.
#include <QApplication>
#include <QCoreApplication>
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

// In the browser a new window is activated before it is shown. A message
// box's default button has the box's focus by then but cannot take it while
// hidden, so activation hands the focus to the next button, and Enter would
// press that one (in the question before quitting: No). Once the box shows,
// its default button gets the focus back, as where the window is activated
// after it shows.
class DefaultButtonFocus : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                if (QPushButton* button = box->defaultButton())
                    button->setFocus(Qt::ActiveWindowFocusReason);
        return false;
    }
};

}  // namespace

void preparePlatformDisplay() {}

void preparePlatformApplication() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    qApp->installEventFilter(new DefaultButtonFocus(qApp));
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        EM_ASM({
            if (typeof spiralaEnded === 'function') spiralaEnded();
        });
    });
}

QString qtTranslationsFolder() { return QStringLiteral(":/translations"); }
