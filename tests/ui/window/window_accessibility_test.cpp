// SPDX-License-Identifier: MIT
// What a screen reader is told, in the program itself: each control's role
// and name, with every level up to the form named and none of the
// containers that hold the controls between them; and of the drawing, its
// accessible description, which says in Czech whether it is empty, how much
// of the angle it has reached, or that it is finished, and changes at most
// four times a second on the way, with no timer of its own once the drawing
// rests. tests/e2e/accessibility_test.sh reads the same tree over AT-SPI.
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "support/waiting.h"
#include "support/windowtestbase.h"

namespace {

const QString kEmpty = QStringLiteral("Prázdná plocha, zatím nic nenakresleno.");
const QString kFinished = QStringLiteral("Spirála je nakreslena.");
const QRegularExpression kDrawing(QStringLiteral("^Kreslí se spirála: dosaženo (\\d+) % úhlu\\.$"));

struct AccessibleRow {
    const char* control = "";
    QAccessible::Role role = QAccessible::NoRole;
    QString name{};
    QString description{};
};

}  // namespace

Q_DECLARE_METATYPE(AccessibleRow)

class WindowAccessibilityTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void accessibleNames_data();
    void accessibleNames();
    void followsTheDrawing();

private:
    QString description() const { return image()->accessibleDescription(); }
};

void WindowAccessibilityTest::init() { QVERIFY(showForm()); }

void WindowAccessibilityTest::cleanup() { form_.reset(); }

void WindowAccessibilityTest::accessibleNames_data() {
    QTest::addColumn<AccessibleRow>("row");
    QTest::newRow("Form1") << AccessibleRow{.control = "Form1",
                                            .role = QAccessible::Window,
                                            .name = QStringLiteral("Fermatova spirála")};
    // The fields take their names from the labels beside them.
    QTest::newRow("Edit1") << AccessibleRow{
        .control = "Edit1",
        .role = QAccessible::EditableText,
        .name = QStringLiteral("Zadejte uhel pootočení spirály fi ve stupních [5000]")};
    QTest::newRow("Edit2") << AccessibleRow{.control = "Edit2",
                                            .role = QAccessible::EditableText,
                                            .name = QStringLiteral("Zadejte a [100]")};
    QTest::newRow("Button1") << AccessibleRow{
        .control = "Button1", .role = QAccessible::Button, .name = QStringLiteral("OK")};
    QTest::newRow("Button3") << AccessibleRow{
        .control = "Button3", .role = QAccessible::Button, .name = QStringLiteral("Nové zadání")};
    QTest::newRow("Button2") << AccessibleRow{
        .control = "Button2", .role = QAccessible::Button, .name = QStringLiteral("Konec")};
    QTest::newRow("Label2") << AccessibleRow{
        .control = "Label2",
        .role = QAccessible::StaticText,
        .name = QStringLiteral("Rovnice popisující pohyb po Fermatově spirále je dána vztahem")};
    QTest::newRow("GroupBox1") << AccessibleRow{.control = "GroupBox1",
                                                .role = QAccessible::Grouping,
                                                .name = QStringLiteral("Pohyb po spirále")};
    // A picture, whose description tells the drawing's state: nothing drawn yet.
    QTest::newRow("Image1") << AccessibleRow{
        .control = "Image1",
        .role = QAccessible::Graphic,
        .name = QStringLiteral("Kreslicí plocha"),
        .description = QStringLiteral("Prázdná plocha, zatím nic nenakresleno.")};
}

void WindowAccessibilityTest::accessibleNames() {
    QFETCH(AccessibleRow, row);
    QObject* object = qstrcmp(row.control, "Form1") == 0 ? static_cast<QObject*>(form_.get())
                                                         : control(row.control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), row.role);
    QCOMPARE(accessible->text(QAccessible::Name), row.name);
    QCOMPARE(accessible->text(QAccessible::Description), row.description);

    // Up to the form, every level has a name, and each is among its
    // parent's children: none of the containers that hold the controls.
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(form_.get());
    for (QAccessibleInterface* level = accessible; level != form;) {
        QAccessibleInterface* parent = level->parent();
        QVERIFY2(parent, qPrintable(level->text(QAccessible::Name)));
        QVERIFY2(parent->indexOfChild(level) >= 0, qPrintable(level->text(QAccessible::Name)));
        QVERIFY2(
            !parent->text(QAccessible::Name).isEmpty(),
            qPrintable(QStringLiteral("an unnamed level above ") + level->text(QAccessible::Name)));
        level = parent;
    }
}

// Timer2's clock is the test's, moved on 50 ms at a time: each step's frame
// delivers its 50 ticks, and the throttle runs on the same clock.
void WindowAccessibilityTest::followsTheDrawing() {
    QCOMPARE(description(), kEmpty);
    stopTimer();
    QVERIFY(commit("5000", "100"));

    const auto* timer = control<AnimationTimer>("Timer2");
    QSignalSpy frames(timer, &AnimationTimer::frameEnded);
    struct Change {
        int time;  // ms of Timer2's clock
        QString text;
    };
    QList<Change> changes{{0, description()}};
    for (int time = 50; time <= 6000 && timer->isActive(); time += 50) {
        moveClock(std::chrono::milliseconds(50));
        const qsizetype seen = frames.count();
        QVERIFY(waitUntil([&] { return frames.count() > seen; }));
        if (description() != changes.back().text && changes.size() < 100)
            changes << Change{time, description()};
    }
    QVERIFY(!timer->isActive());

    // On the way a rising share of the angle, told every 250 ms of the
    // clock, four times a second: after t ms the curve has t of its 5000
    // ticks, t / 50 % (one less where the sum of the steps falls just short).
    // The end is told in the frame that reaches it, at 5050 ms.
    QCOMPARE(changes.size(), 22);
    for (int k = 0; k <= 20; ++k) {
        const Change& change = changes[k];
        QCOMPARE(change.time, 250 * k);
        const QRegularExpressionMatch match = kDrawing.match(change.text);
        QVERIFY2(match.hasMatch(), qPrintable(change.text));
        const int percent = match.captured(1).toInt();
        QVERIFY2(percent == 5 * k || percent == 5 * k - 1, qPrintable(change.text));
    }
    QCOMPARE(changes.back().time, 5050);
    QCOMPARE(changes.back().text, kFinished);

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QCOMPARE(description(), kEmpty);
}

WINDOW_TEST_MAIN(WindowAccessibilityTest)

#include "window_accessibility_test.moc"
