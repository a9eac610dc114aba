// SPDX-License-Identifier: MIT
#include "startup/startup.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QtGlobal>
#include <utility>

#include "form/formaccessibility.h"
#include "startup/platform.h"

namespace {

// The program's icon: Fermat's spiral over its yellow cross on white, built
// into the program under :/icons. There it is the SVG that is also installed
// for the desktop, whose drawing loads Qt's SVG icon engine, a plugin (the
// first picture must not wait for it), or where that engine is not built
// (Windows, the browser) the same picture as PNG files of several sizes.
QIcon programIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        icon.addFile(folder.filePath(name));
    return icon;
}

// Watches the application's events until the first window's first Paint;
// then runs `then` from the event loop and goes.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> then)
        : QObject(QCoreApplication::instance()), then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void prepareDisplay() {
    preparePlatformDisplay();
    QGuiApplication::setDesktopFileName(QStringLiteral(SPIRALA_APP_ID));
}

void prepareApplication() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    preparePlatformApplication();
    installQtTranslations();
    installFormAccessibility();
    afterFirstFrame([] { QApplication::setWindowIcon(programIcon()); });
}

QTranslator* installQtTranslations(const QLocale& locale, const QString& folder) {
    // A translation for a right-to-left language turns the application's
    // layout direction, unless the direction is set: the controls stand
    // where the window places them, from the left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void afterFirstFrame(std::function<void()> then) { new FirstFrame(std::move(then)); }
