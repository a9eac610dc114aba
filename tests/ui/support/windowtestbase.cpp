// SPDX-License-Identifier: MIT
#include "support/windowtestbase.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <cmath>
#include <optional>

#include "support/referenceline.h"
#include "support/waiting.h"

// Drives the form under test through its controls' object names and builds the pictures it is
// expected to show. Expected pictures start from a blank surface and get their axes and ticks from
// referenceLine. The fields are filled by key events, and the animation advances by direct calls
// of Timer2Timer or by the clock given to Timer2. showForm has to run first, because the members
// that touch the window go through form_.
QImage blankPicture(qreal ratio) {
    // At ratio 1.25 the width is 561 x 1.25 = 701.25, so 702 device pixels.
    QImage picture(static_cast<int>(std::ceil(kSurface.width() * ratio)),
                   static_cast<int>(std::ceil(kSurface.height() * ratio)), QImage::Format_RGB32);
    // withAxesOver and drawTicksByModel read the ratio back from the picture, so it has to be
    // stored here.
    picture.setDevicePixelRatio(ratio);
    picture.fill(kWhite);
    return picture;
}

QList<QPoint> painted(const QImage& image) {
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) points << QPoint(x, y);
        }
    }
    return points;
}

QImage axesPicture(qreal ratio) { return withAxesOver(blankPicture(ratio)); }

QImage withAxesOver(QImage picture) {
    const qreal ratio = picture.devicePixelRatio();
    // The order of the ends matters, as the second stays unpainted: from 567 to 10 the line would
    // cover rows 11 to 567 instead of 10 to 566.
    referenceLine(picture, ratio, {{kCentre.x(), 10}, {kCentre.x(), 567}}, 1, kYellow);
    referenceLine(picture, ratio, {{551, kCentre.y()}, {10, kCentre.y()}}, 1, kYellow);
    return picture;
}

bool drawTicksByModel(QImage& picture, spiral::SpiralState state, double fiNow) {
    const qreal ratio = picture.isNull() ? 1 : picture.devicePixelRatio();
    const spiral::Point centre{kCentre.x(), kCentre.y()};
    while (state.Fi != fiNow) {
        const std::optional<spiral::Segment> segment = spiral::StepSegment(state, centre);
        // Fi has to land on fiNow exactly. A step past it fails before its segment is drawn, but
        // the earlier segments stay in picture.
        if (!segment || state.Fi > fiNow) return false;
        if (picture.isNull()) picture = blankPicture(ratio);
        referenceLine(picture, ratio, *segment, 2, kBlack);
    }
    return true;
}

bool WindowTestBase::showForm() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    return QTest::qWaitForWindowActive(form_.get(), scaledMilliseconds(5000));
}

QImage WindowTestBase::picture() const {
    return image()->hasBitmap() ? image()->canvas().image() : QImage();
}

bool typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // The first key replaces the selection. An empty text sends no key, so a field that held
    // something keeps it and the result is false.
    edit->selectAll();
    for (const char32_t character : text.toUcs4()) {
        if (character < 0x80) {
            QTest::keyClick(edit, static_cast<char>(character));
        } else {
            // The character travels as the event's text, without a key code; one above U+FFFF
            // becomes two UTF-16 units but stays a single event.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown,
                                QString::fromUcs4(&character, 1), Qt::NoModifier);
        }
    }
    return edit->text() == text;
}

bool enterAndCommit(const QWidget& form, const QString& angle, const QString& coefficient) {
    const auto field = [&form](const char* name) {
        return form.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    // Both results are stored before they are combined, so a failure in the first field still lets
    // the second be typed and the button clicked.
    const bool angleTyped = typeInto(field("Edit1"), angle);
    const bool coefficientTyped = typeInto(field("Edit2"), coefficient);
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Button1")), Qt::LeftButton);
    return angleTyped && coefficientTyped;
}

bool WindowTestBase::type(const char* editName, const QString& text) const {
    return typeInto(control<QLineEdit>(editName), text);
}

bool WindowTestBase::commit(const QString& angle, const QString& coefficient) const {
    return enterAndCommit(*form_, angle, coefficient);
}

void WindowTestBase::clickOk() const { QTest::mouseClick(control("Button1"), Qt::LeftButton); }

bool WindowTestBase::waitForTicks(int count, int milliseconds) const {
    QSignalSpy ticks(control<AnimationTimer>("Timer2"), &AnimationTimer::timeout);
    return waitUntil([&] { return ticks.count() >= count; }, milliseconds);
}

bool WindowTestBase::ticksGoOn(int count, int milliseconds) const {
    const auto* timer = control<AnimationTimer>("Timer2");
    QSignalSpy ticks(timer, &AnimationTimer::timeout);
    if (!waitUntil([&] { return ticks.count() >= count || !timer->isActive(); }, milliseconds))
        return false;
    if (timer->isActive()) return true;
    // state() returns a reference into the form, so the values from before the tick have to be
    // copied.
    const spiral::SpiralState before = state();
    const QImage picture = this->picture();
    tick();
    return state().FiLimit == before.FiLimit && state().Fi == before.Fi && state().A == before.A &&
           this->picture() == picture;
}

// The lambda shares ownership of the time, so the clock stays valid for as long as the timer holds
// it, and moveClock changes the value it reads.
void WindowTestBase::stopTimer() const {
    // Time stands still for Timer2: no tick becomes due until moveClock.
    control<AnimationTimer>("Timer2")->setClock([time = clockTime_] { return *time; });
}

void WindowTestBase::moveClock(std::chrono::milliseconds by) const { *clockTime_ += by; }

void WindowTestBase::tick(int count) const {
    for (int i = 0; i < count; ++i) form_->Timer2Timer();
    QCoreApplication::processEvents();
}

bool WindowTestBase::drawRecommendedCurve() const {
    return commit(QStringLiteral("5000"), QStringLiteral("100")) && tickUntilFinished();
}

bool WindowTestBase::tickUntilFinished(int limit) const {
    // A curve that is already finished gets no tick, and one that finishes on the last allowed
    // tick still succeeds.
    for (int i = 0; i < limit && state().Fi < state().FiLimit; ++i) form_->Timer2Timer();
    QCoreApplication::processEvents();
    return state().Fi >= state().FiLimit;
}
