// SPDX-License-Identifier: MIT
// The program on a Wayland compositor (run by wayland_test.sh under a
// headless weston with QT_QPA_PLATFORM=wayland): the window appears at its
// design size although the program cannot place it, the recommended values
// and OK draw the curve, Konec and Yes end the program, and Qt has no
// warning to give on the way.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "support/dialoganswerer.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

namespace {

QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void noteWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg) warnings << message;
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

class WindowWaylandTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void onWayland();
    void runsAndEnds();
};

void WindowWaylandTest::onWayland() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WindowWaylandTest::runsAndEnds() {
    previousHandler = qInstallMessageHandler(noteWarnings);
    // This platform lets no program activate its windows: shown is enough.
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The frame Qt draws itself counts, as a window manager's would.
    QTRY_COMPARE(form_->frameGeometry().size(), QSize(995, 670));

    QVERIFY(commit("5000", "100"));
    QVERIFY(waitForTicks(200));
    const QImage drawn = picture();
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.pixel(kCentre), kBlack);

    // Konec and Yes from within the program's event loop, as in the program:
    // the loop ends when its last window closes.
    QApplication::setQuitOnLastWindowClosed(true);
    DialogAnswerer answerer(DialogAnswerer::clickButton(QStringLiteral("&Yes")));
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(control("Button2"), Qt::LeftButton); });
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY(!form_->isVisible());
    qInstallMessageHandler(previousHandler);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

WINDOW_TEST_MAIN(WindowWaylandTest)

#include "window_wayland_test.moc"
