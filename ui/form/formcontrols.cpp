// SPDX-License-Identifier: MIT
#include "form/formcontrols.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Finishes a built window by walking its descendants once, so controls added later get neither a
// font nor the Enter key. One filter, owned by the window, serves all its push buttons.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) return false;
        if (!key->isAutoRepeat()) button->click();
        // A held key's repeats are swallowed too, so they go no further than the button.
        return true;
    }
};

}  // namespace

void applyFontHeights(QWidget* form) {
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    // findChildren leaves out the form itself.
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("fontHeight");
        if (!height.isValid()) continue;
        QFont font = widget->font();
        font.setPixelSize(-height.toInt());
        widget->setFont(font);
    }
    // Only after the fonts are set: adjustSize measures each text in the label's current font.
    for (QLabel* label : form->findChildren<QLabel*>()) label->adjustSize();
}

void letEnterPressButtons(QWidget* window) {
    auto* filter = new EnterPressesButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}
