// SPDX-License-Identifier: MIT
// The main window as it opens: every control with its place, text and font,
// the timer, the title and the frame. (The tab order and resizing: the
// screens test, on every screen.)
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <limits>
#include <memory>

#include "animationtimer.h"
#include "drawingsurface.h"
#include "unit1.h"
#include "windowtestbase.h"

// Checks the freshly opened form against fixed expectations for its controls, child order, timer,
// frame and accessible tree. Qt Test calls init() before and cleanup() after each test function
// and each data row, so a check starts from a newly built, active window held in form_. The two
// _data functions supply the rows that controls() and accessibleNames() fetch column by column. In
// controls_data() the row's tag is also the control's object name, so renaming a row changes which
// widget is looked up.
class WindowLayoutTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void creationOrder();
    void timer();
    void frameTitleAndPlace();
    void accessibleNames_data();
    void accessibleNames();
};

// A form that does not become the active window fails here, and Qt Test then skips the test
// function instead of running it on a half-ready window.
void WindowLayoutTest::init() { QVERIFY(showForm()); }

void WindowLayoutTest::cleanup() { form_.reset(); }

void WindowLayoutTest::controls_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");  // labels: only the place; they size to their text
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<bool>("red");

    // The texts hold Czech letters and need UTF-8 decoding, while class and object names are plain
    // ASCII. Leaving out the last argument expects the application's default text colour.
    const auto row = [](const char* name, const char* className, const char* parent, QRect rect,
                        const char* text, int height, bool red = false) {
        QTest::newRow(name) << QString::fromLatin1(className) << QString::fromLatin1(parent) << rect
                            << QString::fromUtf8(text) << height << red;
    };
    // The window's controls sit on its scrolled client area.
    row("Image1", "DrawingSurface", "ClientArea", {416, 32, 561, 577}, "", 11);
    row("Label2", "QLabel", "ClientArea", {8, 41, 383, 16},
        "Rovnice popisující pohyb po Fermatově spirále je dána vztahem", 13);
    row("Label3", "QLabel", "ClientArea", {160, 64, 94, 24}, "r = a*sqrt(fi)", 19);
    row("Label9", "QLabel", "ClientArea", {16, 600, 137, 16}, "Autor: tým Spirála, 2026", 13);
    row("Label6", "QLabel", "ClientArea", {8, 368, 399, 13},
        "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení.", 11);
    row("GroupBox1", "QGroupBox", "ClientArea", {32, 144, 345, 209}, "Pohyb po spirále", 16);
    // Places are relative to the parent: (24, 32) inside GroupBox1, itself at (32, 144), is (56,
    // 176) on the client area.
    row("Label1", "QLabel", "GroupBox1", {24, 32, 298, 16},
        "Zadejte uhel pootočení spirály fi ve stupních [5000]", 13, true);
    // Takes the group's font.
    row("Label4", "QLabel", "GroupBox1", {32, 120, 108, 20}, "Zadejte a [100]", 16);
    row("Edit1", "QLineEdit", "GroupBox1", {216, 64, 97, 28}, "", 16);
    row("Button1", "QPushButton", "GroupBox1", {240, 168, 75, 25}, "OK", 16);
    row("Button3", "QPushButton", "GroupBox1", {24, 168, 129, 25}, "Nové zadání", 16);
    row("Edit2", "QLineEdit", "GroupBox1", {240, 118, 73, 28}, "", 16);
    row("Button2", "QPushButton", "ClientArea", {280, 416, 97, 33}, "Konec", 16);
}

void WindowLayoutTest::controls() {
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelHeight);
    QFETCH(bool, red);

    // The tag is the object name, so a row whose name matches no widget stops at the null check
    // below.
    const QWidget* widget = control(QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);

    // The first matching cast picks the type's own checks. Image1 matches none of them, so just
    // its geometry is compared here and its text column goes unused.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->size(), label->sizeHint());
        QCOMPARE(label->text(), text);
        // Sized to its text, not to the stored width: fits without clipping.
        QVERIFY(widget->width() >= label->fontMetrics().horizontalAdvance(text));
        // With the check above, this keeps the width between the text's advance and two pixels
        // more, so a label left at a much wider stored width fails.
        QVERIFY(widget->width() <= label->fontMetrics().horizontalAdvance(text) + 2);
    } else {
        QCOMPARE(widget->geometry(), geometry);
        if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            QVERIFY(!button->isDefault());
            QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            QCOMPARE(group->title(), text);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), text);
            // QLineEdit itself starts with a limit of 32767 characters, so this holds only if the
            // form raises it.
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());  // no limit
        }
    }

    // QFontInfo tells the font really used, widget->font() the one asked for. The two family
    // checks together show that MS Sans Serif is requested and that Liberation Sans stands in for
    // it, so the test needs that font installed.
    const QFontInfo font(widget->font());
    QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font.pixelSize(), pixelHeight);
    QVERIFY(!font.bold() && !font.italic());

    const QColor textColour = widget->palette().color(QPalette::WindowText);
    QCOMPARE(textColour,
             red ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
}

// Qt keeps children in creation order until one is raised or lowered, and paints later siblings
// over earlier ones, so a change of this order can also change what overlaps what.
void WindowLayoutTest::creationOrder() {
    QStringList names;
    for (const QObject* child : control("ClientArea")->children()) {
        if (child->isWidgetType()) names << child->objectName();
    }
    QCOMPARE(names, QStringList({"Image1", "Label2", "Label3", "Label9", "Label6", "GroupBox1",
                                 "Button2"}));
    names.clear();
    for (const QObject* child : control("GroupBox1")->children()) {
        if (child->isWidgetType()) names << child->objectName();
    }
    QCOMPARE(names, QStringList({"Label1", "Label4", "Edit1", "Button1", "Button3", "Edit2"}));
}

void WindowLayoutTest::timer() {
    const auto* timer = form_->findChild<AnimationTimer*>(QStringLiteral("Timer2"));
    QVERIFY(timer);
    QCOMPARE(timer->parent(), form_.get());
    // That a tick is a millisecond of the curve's clock, the pacing test
    // counts.
    // Nothing to draw before the first input: the clock rests.
    QVERIFY(!timer->isActive());
}

void WindowLayoutTest::frameTitleAndPlace() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Fermatova spirála"));
    // This platform reports a frame, so the frame takes its share of the size.
    QTRY_COMPARE(form_->frameGeometry().size(), QSize(995, 670));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so one pixel off on one axis is allowed: (1, 0) has
    // length 1 and passes, (1, 1) has 2 and fails.
    const QPoint offCentre = form_->frameGeometry().center() - screen.center();
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QString::number(offCentre.x())));
    QVERIFY(!form_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    // The user can make it smaller and larger.
    for (const QSize size : {QSize(600, 400), QSize(1200, 800)}) {
        // The window system may apply a new size later, hence the retrying comparison. A minimum
        // size above 600 x 400 would make the first round time out.
        form_->resize(size);
        QTRY_COMPARE(form_->size(), size);
    }
}

void WindowLayoutTest::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("Form1") << "Form1" << QAccessible::Window << "Fermatova spirála"
                           << "";
    // The fields take their names from the labels beside them.
    QTest::newRow("Edit1") << "Edit1" << QAccessible::EditableText
                           << "Zadejte uhel pootočení spirály fi ve stupních [5000]"
                           << "";
    QTest::newRow("Edit2") << "Edit2" << QAccessible::EditableText << "Zadejte a [100]"
                           << "";
    QTest::newRow("Button1") << "Button1" << QAccessible::Button << "OK"
                             << "";
    QTest::newRow("Button3") << "Button3" << QAccessible::Button << "Nové zadání"
                             << "";
    QTest::newRow("Button2") << "Button2" << QAccessible::Button << "Konec"
                             << "";
    QTest::newRow("Label2") << "Label2" << QAccessible::StaticText
                            << "Rovnice popisující pohyb po Fermatově spirále je dána vztahem"
                            << "";
    QTest::newRow("GroupBox1") << "GroupBox1" << QAccessible::Grouping << "Pohyb po spirále"
                               << "";
    // A picture, whose description tells the drawing's state: nothing drawn yet.
    QTest::newRow("Image1") << "Image1" << QAccessible::Graphic << "Kreslicí plocha"
                            << "Prázdná plocha, zatím nic nenakresleno.";
}

void WindowLayoutTest::accessibleNames() {
    // This local hides the member function control(), which is why the lookup below goes through
    // this->.
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // findChild() searches descendants, not the object itself, so the form has to be taken from
    // form_ directly.
    QObject* object = control == QLatin1String("Form1")
                          ? static_cast<QObject*>(form_.get())
                          : this->control(control.toLatin1().constData());
    // Qt owns and caches the interface, one for each object, so it is not deleted here and the
    // pointer comparison with the form below works.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);

    // Up to the form, every level has a name, and each is among its
    // parent's children: none of the containers that hold the controls.
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(form_.get());
    // Starts at the control and climbs: Edit1 takes two rounds, to GroupBox1 and then to the form,
    // while the Form1 row takes none. A null parent met before the form fails the test.
    for (QAccessibleInterface* level = accessible; level != form;) {
        QAccessibleInterface* parent = level->parent();
        QVERIFY2(parent, qPrintable(level->text(QAccessible::Name)));
        // The link must hold both ways: a parent that does not list the level would leave it out
        // of reach for a reader going downwards.
        QVERIFY2(parent->indexOfChild(level) >= 0, qPrintable(level->text(QAccessible::Name)));
        QVERIFY2(
            !parent->text(QAccessible::Name).isEmpty(),
            qPrintable(QStringLiteral("an unnamed level above ") + level->text(QAccessible::Name)));
        level = parent;
    }
}

WINDOW_TEST_MAIN(WindowLayoutTest)

#include "window_layout_test.moc"
