// SPDX-License-Identifier: MIT
// The main window as it opens: every control with its place, text and font,
// the timer, the title and the frame. (The tab order and resizing: the
// screens test, on every screen.)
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
#include <optional>

#include "drawing/animationtimer.h"
#include "drawing/drawingsurface.h"
#include "form/unit1.h"
#include "support/windowtestbase.h"

namespace {

// One expected control per data row. The control's object name isn't a field, since the row's tag
// carries it. A field that a row leaves out keeps the default given here, so a row without a text
// expects an empty one and a row without red expects the ordinary colour.
struct ControlRow {
    const char* className = "";
    const char* parent = "";
    QPoint place{};
    std::optional<QSize> size{};  // none for a label
    QString text{};
    int pixelHeight = 0;  // of the font
    bool red = false;     // the text's colour; otherwise the palette's
};

}  // namespace

// Lets the row travel through QTest's data table, which stores its values as QVariant. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace, after the complete
// type.
Q_DECLARE_METATYPE(ControlRow)

class WindowLayoutTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    // QTest runs this pair around every data row as well as every plain test, so each row of
    // controls() gets a new window and no test sees what another changed.
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void creationOrder();
    void timer();
    void frameTitleAndPlace();
};

// A failed QVERIFY here keeps QTest from running the test function, so the tests can use form_
// without checking it.
void WindowLayoutTest::init() { QVERIFY(showForm()); }

void WindowLayoutTest::cleanup() { form_.reset(); }

// Each tag must be the control's exact object name, because controls() looks the widget up by it.
// QTest calls this before init(), so the rows can't draw on form_.
void WindowLayoutTest::controls_data() {
    QTest::addColumn<ControlRow>("row");
    // The window's design, in pixels at 96 dpi, each place in the parent's
    // client area. Its labels size themselves to their texts in their fonts:
    // the size the design drew each one at is noted beside it.
    QTest::newRow("Image1") << ControlRow{.className = "DrawingSurface",
                                          .parent = "ClientArea",
                                          .place = {416, 32},
                                          .size = QSize(561, 577),
                                          .pixelHeight = 11};
    // Drawn at 383 x 16.
    QTest::newRow("Label2") << ControlRow{
        .className = "QLabel",
        .parent = "ClientArea",
        .place = {8, 41},
        .text = QStringLiteral("Rovnice popisující pohyb po Fermatově spirále je dána vztahem"),
        .pixelHeight = 13};
    // Drawn at 94 x 24.
    QTest::newRow("Label3") << ControlRow{.className = "QLabel",
                                          .parent = "ClientArea",
                                          .place = {160, 64},
                                          .text = QStringLiteral("r = a*sqrt(fi)"),
                                          .pixelHeight = 19};
    // Drawn at 137 x 16.
    QTest::newRow("Label9") << ControlRow{.className = "QLabel",
                                          .parent = "ClientArea",
                                          .place = {16, 600},
                                          .text = QStringLiteral("Autor: tým Spirála, 2026"),
                                          .pixelHeight = 13};
    // Drawn at 399 x 13.
    QTest::newRow("Label6") << ControlRow{
        .className = "QLabel",
        .parent = "ClientArea",
        .place = {8, 368},
        .text = QStringLiteral(
            "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení."),
        .pixelHeight = 11};
    // The rows below that name GroupBox1 as parent count from its top left corner, title included:
    // Button1 at (240, 168) stands at (32 + 240, 144 + 168) = (272, 312) in the client area.
    QTest::newRow("GroupBox1") << ControlRow{.className = "QGroupBox",
                                             .parent = "ClientArea",
                                             .place = {32, 144},
                                             .size = QSize(345, 209),
                                             .text = QStringLiteral("Pohyb po spirále"),
                                             .pixelHeight = 16};
    // Drawn at 298 x 16.
    QTest::newRow("Label1") << ControlRow{
        .className = "QLabel",
        .parent = "GroupBox1",
        .place = {24, 32},
        .text = QStringLiteral("Zadejte uhel pootočení spirály fi ve stupních [5000]"),
        .pixelHeight = 13,
        .red = true};
    // Drawn at 108 x 20; takes the group's font.
    QTest::newRow("Label4") << ControlRow{.className = "QLabel",
                                          .parent = "GroupBox1",
                                          .place = {32, 120},
                                          .text = QStringLiteral("Zadejte a [100]"),
                                          .pixelHeight = 16};
    QTest::newRow("Edit1") << ControlRow{.className = "QLineEdit",
                                         .parent = "GroupBox1",
                                         .place = {216, 64},
                                         .size = QSize(97, 28),
                                         .pixelHeight = 16};
    QTest::newRow("Button1") << ControlRow{.className = "QPushButton",
                                           .parent = "GroupBox1",
                                           .place = {240, 168},
                                           .size = QSize(75, 25),
                                           .text = QStringLiteral("OK"),
                                           .pixelHeight = 16};
    QTest::newRow("Button3") << ControlRow{.className = "QPushButton",
                                           .parent = "GroupBox1",
                                           .place = {24, 168},
                                           .size = QSize(129, 25),
                                           .text = QStringLiteral("Nové zadání"),
                                           .pixelHeight = 16};
    // Ends level with Edit1 on the right: 240 + 73 = 313, as 216 + 97 = 313.
    QTest::newRow("Edit2") << ControlRow{.className = "QLineEdit",
                                         .parent = "GroupBox1",
                                         .place = {240, 118},
                                         .size = QSize(73, 28),
                                         .pixelHeight = 16};
    // Outside the group but level with its right edge: 280 + 97 = 377, as 32 + 345 = 377.
    QTest::newRow("Button2") << ControlRow{.className = "QPushButton",
                                           .parent = "ClientArea",
                                           .place = {280, 416},
                                           .size = QSize(97, 33),
                                           .text = QStringLiteral("Konec"),
                                           .pixelHeight = 16};
}

void WindowLayoutTest::controls() {
    QFETCH(ControlRow, row);
    const QString& text = row.text;

    const QWidget* widget = control(QTest::currentDataTag());
    // QVERIFY leaves the function when it fails, so a tag that matches no control ends the row
    // here, before the pointer is used.
    QVERIFY(widget);
    // Compares the exact class, where the casts below would also accept a subclass.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()),
             QString::fromLatin1(row.className));
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    QCOMPARE(widget->pos(), row.place);

    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Guards the table itself: a label row given a size by mistake fails here, where the size
        // would otherwise go unnoticed.
        QVERIFY2(!row.size, "a label's size is its text's");
        QCOMPARE(widget->size(), label->sizeHint());
        QCOMPARE(label->text(), text);
        // Sized to its text, not to the designed width: fits without clipping.
        QVERIFY(widget->width() >= label->fontMetrics().horizontalAdvance(text));
        // Two pixels of slack at most: a text 94 pixels wide allows a label of 94 to 96.
        QVERIFY(widget->width() <= label->fontMetrics().horizontalAdvance(text) + 2);
    } else {
        // Has to come before the next line, since reading an empty optional is undefined.
        QVERIFY2(row.size, "every control but a label has its designed size");
        QCOMPARE(widget->size(), *row.size);
        // DrawingSurface matches none of these casts, so for Image1 the size is the last check of
        // this block.
        if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            QVERIFY(!button->isDefault());
            QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            QCOMPARE(group->title(), text);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), text);
            // QLineEdit's own default is 32767 characters, so this holds only if the form raises
            // it.
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());  // no limit
        }
    }

    // The widget's font holds the family asked for, while QFontInfo tells the one actually used.
    // Both are compared, so the test also fails where the substitute font isn't available.
    const QFontInfo font(widget->font());
    QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font.pixelSize(), row.pixelHeight);
    QVERIFY(!font.bold() && !font.italic());

    const QColor textColour = widget->palette().color(QPalette::WindowText);
    QCOMPARE(textColour,
             row.red ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
}

void WindowLayoutTest::creationOrder() {
    QStringList names;
    // Qt appends a child as it is created, so this list gives the creation order, unless a widget
    // is raised or lowered, which moves it. It holds direct children only, so the group's controls
    // need the second pass.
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
    // findChild() searches at any depth; this pins the timer directly to the form, which therefore
    // deletes it.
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
    const QPoint offCentre = form_->frameGeometry().center() - screen.center();
    // The sum of both offsets may be one, which leaves room for whole-pixel rounding: (1, 0)
    // passes, (1, 1) fails.
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QString::number(offCentre.x())));
    QVERIFY(!form_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    // The user can make it smaller and larger.
    for (const QSize size : {QSize(600, 400), QSize(1200, 800)}) {
        form_->resize(size);
        // size() leaves out the frame, unlike the frameGeometry() compared above. The window
        // system may apply a resize later, so the check retries while events run.
        QTRY_COMPARE(form_->size(), size);
    }
}

// QTest finds the tests through the class's meta-object. As the class is defined in this .cpp, the
// moc output has to be included after it.
WINDOW_TEST_MAIN(WindowLayoutTest)

#include "window_layout_test.moc"
