// SPDX-License-Identifier: MIT
// The window on small, scaled and large screens (run on the offscreen
// platform with screens.json, the second screen scaled by 1.25 and the fourth
// by 1.5): its frame stays within the screen, scroll
// bars show exactly where the controls' area does not fit, and every part of
// it can be reached by scrolling, the wheel and Tab; resizing the window
// moves no control.
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <iterator>
#include <memory>
#include <utility>

#include "form/unit1.h"
#include "support/windowtestbase.h"

namespace {

struct ScreenCase {
    const char* screen;
    QSize outer;  // the frame's size on this screen
    bool horizontalBar;
    bool verticalBar;
};

// Screens are in device pixels; the window in logical ones.
const ScreenCase kScreens[] = {
    // 600 high: the frame shrinks to the screen's height; the vertical bar
    // then takes the width of the last 15 columns, so a horizontal bar
    // comes too.
    {.screen = "small", .outer = {995, 600}, .horizontalBar = true, .verticalBar = true},
    // 1366 x 768 at 1.25 is 1093 x 614 logical pixels.
    {.screen = "laptop", .outer = {995, 614}, .horizontalBar = true, .verticalBar = true},
    {.screen = "desktop", .outer = {995, 670}, .horizontalBar = false, .verticalBar = false},
    // 1920 x 1080 at 1.5 is 1280 x 720 logical pixels.
    {.screen = "large", .outer = {995, 670}, .horizontalBar = false, .verticalBar = false},
};

// A window on one of kScreens given a new size, and the bars it then has.
struct ResizeRow {
    int screen = 0;  // in kScreens
    QSize size{};
    bool horizontalBar = false;
    bool verticalBar = false;
};

QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

// Within one pixel of the centre where the frame fits; at the area's edge
// where it has been shrunk to it.
bool placedAlong(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return start == areaStart;
    return qAbs(2 * (start - areaStart) + length - areaLength) <= 2;
}

}  // namespace

Q_DECLARE_METATYPE(ResizeRow)

class WindowScreensTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void cleanup();
    void frameFitsTheScreen_data() { addScreenRows(); }
    void frameFitsTheScreen();
    void barsExactlyWhereNeeded_data() { addScreenRows(); }
    void barsExactlyWhereNeeded();
    void drawingReachedByScrolling_data() { addScreenRows(); }
    void drawingReachedByScrolling();
    void tabOrder_data() { addScreenRows(); }
    void tabOrder();
    void clickedFieldScrolledIntoView();
    void wheelScrolls();
    void resizingMovesNothing_data();
    void resizingMovesNothing();
    void roundingCostsNoBar();

private:
    // One row for each of kScreens, its index in the column "screen".
    static void addScreenRows();
    bool showOn(const ScreenCase& row);
    QScrollArea* scrollArea() const { return form_->findChild<QScrollArea*>("ScrollBox1"); }
    // The widget's rectangle in the scrolled area's visible part.
    QRect shown(const QWidget* widget) const {
        QWidget* viewport = scrollArea()->viewport();
        return QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    }
    bool fullyShown(const QWidget* widget) const {
        return scrollArea()->viewport()->rect().contains(shown(widget));
    }
};

void WindowScreensTest::cleanup() { form_.reset(); }

void WindowScreensTest::addScreenRows() {
    QTest::addColumn<int>("screen");
    for (int i = 0; i < int(std::size(kScreens)); ++i) QTest::newRow(kScreens[i].screen) << i;
}

bool WindowScreensTest::showOn(const ScreenCase& row) {
    QScreen* screen = screenNamed(row.screen);
    if (!screen) return false;
    form_ = std::make_unique<TForm1>();
    // A window belongs to the screen its place is on.
    form_->setScreen(screen);
    form_->move(screen->geometry().topLeft());
    form_->show();
    if (!QTest::qWaitForWindowActive(form_.get())) return false;
    // The offscreen platform frames the window at once: its first frame is
    // the settled one.
    return QTest::qWaitFor([&] { return form_->frameGeometry().size() == row.outer; });
}

void WindowScreensTest::frameFitsTheScreen() {
    QFETCH(int, screen);
    QVERIFY(showOn(kScreens[screen]));
    const QRect area = form_->screen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    QVERIFY(area.contains(frame));
    QVERIFY(placedAlong(frame.left(), frame.width(), area.left(), area.width()));
    QVERIFY(placedAlong(frame.top(), frame.height(), area.top(), area.height()));
    // The model sees the same surface everywhere.
    QCOMPARE(control("Image1")->geometry(), QRect(416, 32, 561, 577));
}

void WindowScreensTest::barsExactlyWhereNeeded() {
    QFETCH(int, screen);
    const ScreenCase& row = kScreens[screen];
    QVERIFY(showOn(row));
    const QScrollArea* area = scrollArea();
    const QSize contents = control("ClientArea")->size();
    const QSize visible = area->viewport()->size();
    // The controls' area is the client area of a full-size window.
    QCOMPARE(contents, QSize(995, 670).shrunkBy(form_->windowHandle()->frameMargins()));
    QCOMPARE(area->horizontalScrollBar()->isVisible(), row.horizontalBar);
    QCOMPARE(area->verticalScrollBar()->isVisible(), row.verticalBar);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), contents.width() > visible.width());
    QCOMPARE(area->verticalScrollBar()->isVisible(), contents.height() > visible.height());
}

void WindowScreensTest::drawingReachedByScrolling() {
    QFETCH(int, screen);
    QVERIFY(showOn(kScreens[screen]));
    QScrollArea* area = scrollArea();
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QWidget* image = control("Image1");
    QVERIFY(area->viewport()->rect().contains(shown(image).bottomRight()));
    QVERIFY(fullyShown(control("Label9")));
}

// Tab and Shift+Tab walk the controls in one cycle, and each control that
// takes the focus is scrolled fully into view.
void WindowScreensTest::tabOrder() {
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_Tab, "Button1"},   {Qt::Key_Tab, "Button3"},     {Qt::Key_Tab, "Edit2"},
        {Qt::Key_Tab, "Button2"},   {Qt::Key_Tab, "Edit1"},       {Qt::Key_Backtab, "Button2"},
        {Qt::Key_Backtab, "Edit2"}, {Qt::Key_Backtab, "Button3"}, {Qt::Key_Backtab, "Button1"},
        {Qt::Key_Backtab, "Edit1"},
    };
    QFETCH(int, screen);
    QVERIFY(showOn(kScreens[screen]));
    QCOMPARE(QApplication::focusWidget(), control("Edit1"));
    for (const auto& [key, next] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY2(QApplication::focusWidget() == control(next), next);
        QVERIFY2(fullyShown(control(next)), next);
    }
}

// A field that shows only in part, scrolled half out of a small window,
// comes fully into view when a click gives it the focus.
void WindowScreensTest::clickedFieldScrolledIntoView() {
    QVERIFY(showOn(kScreens[2]));
    form_->resize(400, 300);
    QScrollArea* area = scrollArea();
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QWidget* field = control("Edit2");
    const QPoint place = field->mapTo(control("ClientArea"), QPoint(0, 0));
    // Its top 10 pixels above the visible part.
    area->horizontalScrollBar()->setValue(place.x() - 10);
    area->verticalScrollBar()->setValue(place.y() + 10);
    QVERIFY(scrollArea()->viewport()->rect().intersects(shown(field)));
    QVERIFY(!fullyShown(field));

    // Through the window, as the platform delivers a click.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      field->mapTo(form_.get(), QPoint(10, 20)));
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(fullyShown(field));
}

// The wheel scrolls down, the horizontal wheel (or tilt) sideways. (Alt turns
// the wheel sideways in X11's own events, before they reach a widget: the
// end-to-end test of the screens tries that.)
void WindowScreensTest::wheelScrolls() {
    struct Turn {
        const char* name;
        QPoint angleDelta;
        Qt::Orientation moves;
    };
    const Turn turns[] = {
        {"wheel", {0, -120}, Qt::Vertical},
        {"horizontal wheel", {-120, 0}, Qt::Horizontal},
    };
    QVERIFY(showOn(kScreens[0]));
    QScrollArea* area = scrollArea();
    QWidget* viewport = area->viewport();
    for (const Turn& turn : turns) {
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        const QPointF at(viewport->width() / 2, viewport->height() / 2);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), turn.angleDelta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        const int horizontal = area->horizontalScrollBar()->value();
        const int vertical = area->verticalScrollBar()->value();
        QVERIFY2(turn.moves == Qt::Horizontal ? horizontal > 0 && vertical == 0
                                              : vertical > 0 && horizontal == 0,
                 turn.name);
    }
}

void WindowScreensTest::resizingMovesNothing_data() {
    QTest::addColumn<ResizeRow>("row");
    QTest::newRow("desktop, made smaller")
        << ResizeRow{.screen = 2, .size = {400, 300}, .horizontalBar = true, .verticalBar = true};
    QTest::newRow("desktop, made larger") << ResizeRow{
        .screen = 2, .size = {1400, 900}, .horizontalBar = false, .verticalBar = false};
    // The bars it had go; what they took is not handed to the controls.
    QTest::newRow("small, made larger") << ResizeRow{
        .screen = 0, .size = {1200, 800}, .horizontalBar = false, .verticalBar = false};
}

// The scrolled client area and every control on it keep their geometry, and
// their place in the visible part, whatever size the window is given.
void WindowScreensTest::resizingMovesNothing() {
    QFETCH(ResizeRow, row);
    QVERIFY(showOn(kScreens[row.screen]));
    QWidget* clientArea = control("ClientArea");
    QList<QWidget*> widgets = clientArea->findChildren<QWidget*>();
    widgets << clientArea;
    QMap<QString, QRect> before;
    for (const QWidget* widget : widgets) before[widget->objectName()] = widget->geometry();
    const QRect konec = shown(control("Button2"));

    form_->resize(row.size);
    QTRY_COMPARE(form_->size(), row.size);
    QTRY_COMPARE(scrollArea()->verticalScrollBar()->isVisible(), row.verticalBar);
    QCOMPARE(scrollArea()->horizontalScrollBar()->isVisible(), row.horizontalBar);
    for (const QWidget* widget : widgets)
        QVERIFY2(widget->geometry() == before[widget->objectName()],
                 qPrintable(widget->objectName()));
    QCOMPARE(shown(control("Button2")), konec);
}

// On a screen of a fractional scale a full-size window's client area can come
// out a pixel short of the controls' area, as its frame's logical size is
// rounded: no bar for that pixel. Two pixels short is a window made smaller.
void WindowScreensTest::roundingCostsNoBar() {
    QVERIFY(showOn(kScreens[2]));
    const QScrollArea* area = scrollArea();
    const QSize full = form_->size();
    form_->resize(full - QSize(1, 1));
    QTRY_COMPARE(form_->size(), full - QSize(1, 1));
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QCOMPARE(control("Image1")->geometry(), QRect(416, 32, 561, 577));
    form_->resize(full - QSize(0, 2));
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
}

WINDOW_TEST_MAIN(WindowScreensTest)

#include "window_screens_test.moc"
