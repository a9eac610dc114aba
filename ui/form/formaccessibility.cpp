// SPDX-License-Identifier: MIT
#include "form/formaccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "drawing/drawingsurface.h"
#include "form/unit1.h"

namespace {

bool holdsFormControls(const QWidget* widget) {
    return widget && widget->property("formControls").toBool();
}

// The controls on the form's client area, in the order they were made in.
QWidgetList formControls(const QWidget* form) {
    QWidgetList controls;
    const QWidgetList descendants = form->findChildren<QWidget*>();
    const auto holder = std::find_if(descendants.begin(), descendants.end(), holdsFormControls);
    if (holder == descendants.end()) return controls;
    for (QObject* child : (*holder)->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow()) controls << widget;
    }
    return controls;
}

QString withoutAccessKey(const QString& text) { return QString(text).remove(QLatin1Char('&')); }

// The form: a window whose children are its controls.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(formControls(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QWidgetList controls = formControls(widget());
        if (index < 0 || index >= controls.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(controls.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const QWidgetList controls = formControls(widget());
        return static_cast<int>(controls.indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

// A control on the client area, whose parent in the tree is the form. Its
// name is its accessible name, else the text it shows.
class FormControlAccessible : public QAccessibleWidget {
public:
    FormControlAccessible(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    // Asked when it is needed, not when the interface is made: while the
    // form is being built, the client area is not yet inside it.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget()))
            return withoutAccessKey(group->title());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
            return withoutAccessKey(button->text());
        return QAccessibleWidget::text(kind);
    }
};

// A push button on the client area: it can be pressed.
class FormButtonAccessible : public FormControlAccessible {
public:
    explicit FormButtonAccessible(QWidget* button)
        : FormControlAccessible(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = FormControlAccessible::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = FormControlAccessible::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    // As a click with the mouse: the button shows itself pressed for a moment.
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (widget()->isEnabled()) button()->animateClick();
        } else {
            FormControlAccessible::doAction(name);
        }
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt's own interfaces make the client area their parent, so every kind of
// control that stands on it has its interface here, chosen by its type. Qt
// asks with each class of the object's in turn, the most derived first: the
// first answer is the one for the object's own kind.
QAccessibleInterface* formAccessible(const QString&, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<TForm1*>(widget)) return new FormAccessible(widget);
    if (!holdsFormControls(widget->parentWidget())) return nullptr;
    if (qobject_cast<DrawingSurface*>(widget))
        return new FormControlAccessible(widget, QAccessible::Graphic);
    if (qobject_cast<QLabel*>(widget))
        return new FormControlAccessible(widget, QAccessible::StaticText);
    if (qobject_cast<QGroupBox*>(widget))
        return new FormControlAccessible(widget, QAccessible::Grouping);
    if (qobject_cast<QPushButton*>(widget)) return new FormButtonAccessible(widget);
    return nullptr;
}

}  // namespace

void installFormAccessibility() { QAccessible::installFactory(formAccessible); }
