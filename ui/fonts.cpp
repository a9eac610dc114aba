// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}
