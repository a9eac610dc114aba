// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QApplication>
#include <QTranslator>

QTranslator* installQtTranslations(const QLocale& locale, const QString& folder) {
    // A translation for a right-to-left language turns the application's
    // layout direction, unless the direction is set: the controls stand
    // where the window places them, from the left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    auto* translator = new QTranslator(qApp);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
