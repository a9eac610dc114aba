// SPDX-License-Identifier: MIT
// Start-up in the browser. A page has neither the system's fonts nor Qt's
// translations folder: the form's face, Liberation Sans, and Qt's Czech
// texts are built into the program (ui/CMakeLists.txt) and taken from its
// resources. Qt's own fonts for a page are not (app/CMakeLists.txt): Qt's
// texts (the message boxes, the menus, the file dialog) are drawn in
// Liberation Sans too, for the family Qt asks for. A window shows with the focus where it was given, as on the
// desktop. A page cannot close its tab: once the program has ended, the
// page's spiralaEnded() (app/web/index.html.in) tells the user so and offers
// to start it again.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <emscripten.h>

#include "startup/platform.h"
#include "startup/startup.h"

namespace {

// In the page a window is activated before it is visible, and the
// activation, finding no shown widget to focus, moves the focus on to the
// wrong one: from a message box's default button to the next button (in the
// confirmation Enter would answer No), from the form's first field to a
// button. This remembers the focus a window had when it was activated
// hidden and gives it back once the window shows, or, where it had none,
// gives it to the first control of its tab order, as a desktop's
// activation does: every window starts with the focus where the desktop's
// does.
class FocusThroughActivation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        if (event->type() == QEvent::WindowActivate && !window->isVisible()) {
            intended_.insert(window, window->focusWidget());
        } else if (event->type() == QEvent::Show && intended_.contains(window)) {
            const QPointer<QWidget> focus = intended_.take(window);
            if (focus && focus->window() == window)
                focus->setFocus(Qt::ActiveWindowFocusReason);
            else if (QWidget* first = firstInTabOrder(window))
                first->setFocus(Qt::ActiveWindowFocusReason);
        }
        return false;
    }

private:
    static QWidget* firstInTabOrder(QWidget* window) {
        for (QWidget* widget = window->nextInFocusChain(); widget != window;
             widget = widget->nextInFocusChain()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
                widget->isVisibleTo(window))
                return widget;
        }
        return nullptr;
    }

    QHash<QObject*, QPointer<QWidget>> intended_;
};

}  // namespace

void preparePlatformDisplay() {}

void preparePlatformApplication() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& name : fonts.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    QFont::insertSubstitution(QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"));
    QCoreApplication::instance()->installEventFilter(
        new FocusThroughActivation(QCoreApplication::instance()));
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        EM_ASM({
            if (typeof spiralaEnded === 'function') spiralaEnded();
        });
    });
}

QString qtTranslationsFolder() { return QStringLiteral(":/translations"); }
