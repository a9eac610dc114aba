// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFont>
#include <QLabel>
#include <QStringList>

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void applyFontHeights(QWidget* form) {
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    // findChildren leaves out the form itself.
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("fontHeight");
        if (!height.isValid()) continue;
        QFont font = widget->font();
        // fontHeight is expected to be negative: -11 becomes 11 pixels, since setPixelSize needs a
        // positive size.
        font.setPixelSize(-height.toInt());
        widget->setFont(font);
    }
    // Labels are measured last, once their own and inherited fonts are final.
    for (QLabel* label : form->findChildren<QLabel*>()) label->adjustSize();
}
