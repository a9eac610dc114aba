// SPDX-License-Identifier: MIT
// Keeping the picture: the drawing surface's menu in each state of the
// window, copying to the clipboard, saving through the file dialog and
// straight into a path (PNG and SVG, read back and compared with the
// bitmap), the message of a save that fails (each way to fail is in
// picturefile_test.cpp and picturefile_windows_test.cpp), and the drawing
// record's bound under a long hostile curve. The SVG is rendered for the
// comparison where QtSvg is built; elsewhere (Windows) its bytes are
// compared with the record's, which are the same on every system. The
// ticks that draw a curve are run by the test itself; the window's timer
// runs on only where a test shows that the curve goes on behind the menu or
// the file dialog (windowtestbase.h).
#include "picture/pictureactions.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#ifdef SPIRALA_TEST_RENDERS_SVG
#include <QSvgRenderer>
#endif

#include "drawing/drawingrecord.h"
#include "support/dialoganswerer.h"
#include "support/files.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

namespace {

// The file dialog's two types.
const QString kPngFilter = QStringLiteral("Obrázek PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Vektorový obrázek SVG (*.svg)");
// How the clipboard names the SVG.
const QString kSvgMimeType = QStringLiteral("image/svg+xml");
// The message of a failed save: the file, then the reason.
const QString kSaveFailed = QStringLiteral("Obrázek se nepodařilo uložit do souboru %1: %2.");
// Enough ticks to show that the animation goes on.
constexpr int kSomeTicks = 300;
// A colour no drawing has: where it shows through, the SVG drew nothing.
constexpr QRgb kUndrawn = 0xffff00ff;
// Rounding of the renderer's blending.
constexpr int kLevelTolerance = 2;

using Format = PictureActions::Format;

// The pixels of two images, whatever their formats and ratios.
bool samePixels(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) return false;
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        if (!std::equal(a.constScanLine(y), a.constScanLine(y) + a.width() * 4, b.constScanLine(y)))
            return false;
    }
    return true;
}

#ifdef SPIRALA_TEST_RENDERS_SVG
// The largest difference of one colour channel.
int channelDistance(QRgb one, QRgb other) {
    return std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                     std::abs(qBlue(one) - qBlue(other))});
}

// The SVG rendered by QtSvg at 1:1 onto a colour that no drawing has;
// nothing if it does not load or is not of this size.
std::optional<QImage> rendered(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize() != size) return std::nullopt;
    QImage image(size, QImage::Format_RGB32);
    image.fill(kUndrawn);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The SVG rendered at 1:1 by QtSvg against the bitmap of ratio 1. A pixel
// whose whole 3 x 3 neighbourhood in the bitmap has one colour must come out
// in that colour. Any other lies at a line's edge, where anti-aliasing
// blends, and the bitmap's ends and steps differ from the ideal line by up
// to half a pixel: there each channel must lie within the range of the
// bitmap's colours up to 2 pixels away, and the bitmap's colour must show,
// at least half blended, in a rendered pixel at most 1 pixel away. So a line
// missing, added, of another colour or more than a pixel off shows.
// Returns the first mismatches found, as text; none where QtSvg is not built.
QStringList svgMismatches(const QImage& bitmap, const QByteArray& svg) {
    const std::optional<QImage> drawn = rendered(svg, bitmap.size());
    if (!drawn) return {QStringLiteral("the SVG does not load, or has another size")};
    const QImage& rendered = *drawn;
    const QImage expected = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRect area = expected.rect();
    // Calls check(pixel) on the pixels of the image within reach of (x, y).
    const auto around = [&](int x, int y, int reach, auto&& check) {
        for (int j = std::max(y - reach, 0); j <= std::min(y + reach, area.bottom()); ++j)
            for (int i = std::max(x - reach, 0); i <= std::min(x + reach, area.right()); ++i)
                check(i, j);
    };
    QStringList mismatches;
    const auto mismatch = [&](int x, int y, const char* what) {
        mismatches << QStringLiteral("(%1,%2) %3: %4 where the bitmap has %5")
                          .arg(x)
                          .arg(y)
                          .arg(QLatin1String(what))
                          .arg(rendered.pixel(x, y), 8, 16)
                          .arg(expected.pixel(x, y), 8, 16);
    };
    for (int y = 0; y < area.height() && mismatches.size() < 10; ++y) {
        for (int x = 0; x < area.width() && mismatches.size() < 10; ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = rendered.pixel(x, y);
            bool uniform = area.contains(QRect(x - 1, y - 1, 3, 3));
            around(x, y, 1,
                   [&](int i, int j) { uniform = uniform && expected.pixel(i, j) == want; });
            if (uniform) {
                if (channelDistance(got, want) > kLevelTolerance) mismatch(x, y, "inside");
                continue;
            }
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            around(x, y, 2, [&](int i, int j) {
                const QRgb pixel = expected.pixel(i, j);
                const int levels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                for (int c = 0; c < 3; ++c) {
                    low[c] = std::min(low[c], levels[c]);
                    high[c] = std::max(high[c], levels[c]);
                }
            });
            const int levels[3] = {qRed(got), qGreen(got), qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                if (levels[c] < low[c] - kLevelTolerance || levels[c] > high[c] + kLevelTolerance) {
                    mismatch(x, y, "a colour not near");
                    break;
                }
            }
            int nearest = 255;
            around(x, y, 1, [&](int i, int j) {
                nearest = std::min(nearest, channelDistance(rendered.pixel(i, j), want));
            });
            if (nearest > 128) mismatch(x, y, "its colour missing nearby");
        }
    }
    return mismatches;
}
#else
// Without QtSvg (the Windows build) the SVG is not rendered: a saved SVG is
// compared only with the program's own writer, the record's bytes
// (savedFileMismatch), which are the same on every system; the Linux run
// renders those bytes against the bitmap.
QStringList svgMismatches(const QImage&, const QByteArray&) { return {}; }
#endif

// How many elements of each name the document has.
QMap<QString, int> elementCounts(const QByteArray& svg) {
    QMap<QString, int> counts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) ++counts[reader.name().toString()];
    }
    if (reader.hasError()) counts[QStringLiteral("error")] = 1;
    return counts;
}

struct MenuRow {
    QString state;   // waiting, drawing, finished or cleared
    QString opener;  // right click, Menu or Shift+F10
    bool enabled = false;
};

struct DialogSaveRow {
    bool picturesFolder = true;
    QString filter;  // chosen in the dialog
    QString typed;   // into its name field
    QString saved;   // the file's name
    Format format = Format::Png;
};

struct ReadBackRow {
    QStringList commits;  // the two values of each OK, in turn
    int polylines = -1;   // -1: not counted
    bool axesOnTop = false;
};

struct SaveRow {
    QString path;  // in the test's folder unless absolute
    Format format = Format::Png;
    QString reason;  // %1: the target's folder; empty: the save succeeds
};

}  // namespace

Q_DECLARE_METATYPE(MenuRow)
Q_DECLARE_METATYPE(DialogSaveRow)
Q_DECLARE_METATYPE(ReadBackRow)
Q_DECLARE_METATYPE(SaveRow)

class PictureActionsTest : public QObject, public WindowTestBase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuEntries_data();
    void menuEntries();
    void copy_data();
    void copy();
    void saveThroughDialog_data();
    void saveThroughDialog();
    void savedFilesReadBack_data();
    void savedFilesReadBack();
    void failedSaves_data();
    void failedSaves();
    void cancelledSave();
    void recordBoundUnderHostileCurve();

private:
    PictureActions* actions() const { return form_->findChild<PictureActions*>(); }
    QMenu* menu() const { return actions()->menu(); }
    // The SVG that the drawing's record writes, which a saved SVG must be to
    // the byte.
    QByteArray svgOfRecord() const { return image()->record().toSvg().value_or(QByteArray()); }
    // Empty where the file at path holds the picture saved as format: a PNG
    // of the bitmap's pixels, or the record's SVG to the byte; else what is
    // wrong with it.
    QString savedFileMismatch(const QString& path, Format format) const;

    std::optional<QTemporaryDir> folder_;
};

void PictureActionsTest::init() {
    // A home of the test's own, with its pictures folder; no user-dirs file
    // names another one.
    folder_.emplace();
    QVERIFY(folder_->isValid());
    qputenv("HOME", folder_->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder_->path() + QStringLiteral("/.config")).toLocal8Bit());
    QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("Pictures")));
    QVERIFY(showForm());
    actions()->setFileDialogOptions(QFileDialog::DontUseNativeDialog);
}

void PictureActionsTest::cleanup() {
    form_.reset();
    QGuiApplication::clipboard()->clear();
    folder_.reset();
}

QString PictureActionsTest::savedFileMismatch(const QString& path, Format format) const {
    if (format == Format::Svg) {
        if (fileContents(path) == svgOfRecord()) return {};
        return QStringLiteral("%1 is not the record's SVG").arg(path);
    }
    QImage read;
    if (!read.load(path, "PNG")) return QStringLiteral("%1 does not load as a PNG").arg(path);
    if (!samePixels(read, picture()))
        return QStringLiteral("%1 does not hold the bitmap's pixels").arg(path);
    // 96 dpi, the density of the window's logical pixels: 3779.5 dots a metre.
    if (read.dotsPerMeterX() != 3780 || read.dotsPerMeterY() != 3780)
        return QStringLiteral("%1 has %2 x %3 dots a metre, not 96 dpi")
            .arg(path)
            .arg(read.dotsPerMeterX())
            .arg(read.dotsPerMeterY());
    return {};
}

// The window's states: waiting for input, drawing, finished, cleared; and the
// three ways to open the menu.
void PictureActionsTest::menuEntries_data() {
    QTest::addColumn<MenuRow>("row");
    // Shown, but without a bitmap: nothing to keep yet.
    QTest::newRow("waiting, right click") << MenuRow{"waiting", "right click", false};
    QTest::newRow("waiting, Menu key") << MenuRow{"waiting", "Menu", false};
    QTest::newRow("drawing, right click") << MenuRow{"drawing", "right click", true};
    QTest::newRow("drawing, Shift+F10") << MenuRow{"drawing", "Shift+F10", true};
    QTest::newRow("finished, Menu key") << MenuRow{"finished", "Menu", true};
    // Hidden, with its white bitmap: the keys still open the menu.
    QTest::newRow("cleared, Shift+F10") << MenuRow{"cleared", "Shift+F10", false};
}

void PictureActionsTest::menuEntries() {
    QFETCH(MenuRow, row);
    const QString& state = row.state;
    const QString& opener = row.opener;
    const bool enabled = row.enabled;
    if (state != QLatin1String("waiting"))
        QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    if (state == QLatin1String("drawing")) tick(100);
    if (state == QLatin1String("finished")) QVERIFY(tickUntilFinished());
    if (state == QLatin1String("cleared")) {
        tick(100);
        QTest::mouseClick(control("Button3"), Qt::LeftButton);
    }
    // The keys work wherever the focus is in the window.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    if (opener == QLatin1String("right click")) {
        // Through the window, as the platform delivers a click, so that Qt
        // makes the context menu event of it.
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                          image()->mapTo(form_.get(), QPoint(100, 100)));
    } else if (opener == QLatin1String("Menu")) {
        QTest::keyClick(focus, Qt::Key_Menu);
    } else {
        QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    }
    QVERIFY(waitUntil([this] { return QApplication::activePopupWidget() == menu(); }));

    // As a screen reader reads the menu: its name and its two entries.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::PopupMenu);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Nabídka kreslicí plochy"));
    QCOMPARE(accessible->childCount(), 2);
    const QString texts[] = {QStringLiteral("Kopírovat obrázek"),
                             QStringLiteral("Uložit obrázek…")};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* entry = accessible->child(i);
        QCOMPARE(entry->role(), QAccessible::MenuItem);
        QCOMPARE(entry->text(QAccessible::Name), texts[i]);
        QCOMPARE(!entry->state().disabled, enabled);
    }
    const QList<QAction*> entries = menu()->actions();
    QCOMPARE(entries.size(), 2);
    for (QAction* entry : entries) QCOMPARE(entry->isEnabled(), enabled);
    if (state == QLatin1String("drawing")) {
        // The curve goes on behind the open menu.
        const double fi = this->state().Fi;
        QVERIFY(waitForTicks(kSomeTicks));
        QCOMPARE_GT(this->state().Fi, fi);
        QCOMPARE(QApplication::activePopupWidget(), menu());
    }
    menu()->close();
}

// Copy by the entry, and by Ctrl+C in a field: the picture, unless the field
// has selected text.
void PictureActionsTest::copy_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("picture");
    QTest::newRow("menu entry") << "entry" << true;
    QTest::newRow("Ctrl+C, nothing selected") << "Ctrl+C" << true;
    QTest::newRow("Ctrl+C, text selected") << "Ctrl+C, selection" << false;
}

void PictureActionsTest::copy() {
    QFETCH(QString, how);
    QFETCH(bool, picture);
    stopTimer();
    QVERIFY(drawRecommendedCurve());
    auto* field = control<QLineEdit>("Edit1");
    field->setFocus();
    if (how == QLatin1String("entry")) {
        actions()->copyAction()->trigger();
    } else {
        if (picture) {
            field->deselect();
        } else {
            field->selectAll();
        }
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    if (!picture) {
        QCOMPARE(data->text(), QStringLiteral("5000"));
        QVERIFY(!data->hasImage());
        return;
    }
    QVERIFY(data->hasImage());
    QVERIFY(samePixels(qvariant_cast<QImage>(data->imageData()), this->picture()));
    QVERIFY(data->hasFormat(kSvgMimeType));
    const QStringList mismatches = svgMismatches(this->picture(), data->data(kSvgMimeType));
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

// Through the dialog, opened by Ctrl+S: the format follows the extension
// typed, or else the chosen filter, which also gives a bare name its
// extension. The dialog opens in the pictures folder, or in the home folder
// where there is none.
void PictureActionsTest::saveThroughDialog_data() {
    QTest::addColumn<DialogSaveRow>("row");
    QTest::newRow("proposed filter, bare name")
        << DialogSaveRow{true, kPngFilter, "kresba", "kresba.png", Format::Png};
    QTest::newRow("SVG filter, bare name")
        << DialogSaveRow{true, kSvgFilter, "kresba", "kresba.svg", Format::Svg};
    QTest::newRow("PNG filter, .svg typed")
        << DialogSaveRow{true, kPngFilter, "kresba.svg", "kresba.svg", Format::Svg};
    QTest::newRow("SVG filter, .PNG typed")
        << DialogSaveRow{true, kSvgFilter, "kresba.PNG", "kresba.PNG", Format::Png};
    QTest::newRow("no pictures folder")
        << DialogSaveRow{false, kPngFilter, "kresba", "kresba.png", Format::Png};
}

void PictureActionsTest::saveThroughDialog() {
#ifdef Q_OS_WIN
    QSKIP(
        "the dialog opens in the user's own pictures folder, which Windows names in its known "
        "folders, not through HOME: the test would save there");
#endif
    QFETCH(DialogSaveRow, row);
    const bool picturesFolder = row.picturesFolder;
    const QString& filter = row.filter;
    const QString& typed = row.typed;
    const QString& saved = row.saved;
    const Format format = row.format;
    const QString home = folder_->path();
    const QString pictures = home + QStringLiteral("/Pictures");
    if (!picturesFolder) QVERIFY(QDir(pictures).removeRecursively());
    const QString expectedFolder = picturesFolder ? pictures : home;

    // The window's timer runs until the dialog has shown that the curve goes
    // on behind it.
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    tick(1000);
    QString title;
    QString folder;
    QString proposed;
    QStringList filters;
    bool ticksBehindDialog = false;
    bool fieldsFound = false;
    FileDialogAnswerer answerer([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        folder = dialog.directory().absolutePath();
        filters = dialog.nameFilters();
        // Qt's own dialog, which names its fields; another one is closed.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        fieldsFound = name && types;
        if (!fieldsFound) {
            dialog.reject();
            return true;
        }
        proposed = name->text();
        ticksBehindDialog = waitForTicks(kSomeTicks);
        stopTimer();
        // As a user picks the type: the keys move through the list.
        while (types->currentText() != filter && types->currentIndex() + 1 < types->count())
            QTest::keyClick(types, Qt::Key_Down);
        name->clear();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        return true;
    });
    QTest::keyClick(control("Edit1"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answerer.waitForAnswers(1));
    QVERIFY(answerer.seen());
    QVERIFY2(fieldsFound, "the file dialog has its name field and its list of types");
    QCOMPARE(title, QStringLiteral("Uložit obrázek"));
    QCOMPARE(folder, expectedFolder);
    QCOMPARE(proposed, QStringLiteral("spirala.png"));
    QCOMPARE(filters, (QStringList{kPngFilter, kSvgFilter}));
    QVERIFY(ticksBehindDialog);

    QCOMPARE(entries(expectedFolder).filter(QStringLiteral("kresba")), QStringList{saved});
    const QString path = expectedFolder + QLatin1Char('/') + saved;
    const QString mismatch = savedFileMismatch(path, format);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    if (format == Format::Svg) {
        const QStringList mismatches = svgMismatches(picture(), fileContents(path));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    }
}

// Curves whose pictures are saved as PNG and as SVG: what the SVG holds,
// and that both read back as the bitmap.
void PictureActionsTest::savedFilesReadBack_data() {
    QTest::addColumn<ReadBackRow>("row");
    // The two axes, then the whole curve as one polyline.
    QTest::newRow("recommended curve") << ReadBackRow{{"5000", "100"}, 3, false};
    // The second OK's axes are drawn over the curve, and stay above it.
    QTest::newRow("second OK") << ReadBackRow{{"5000", "100", "5000", "100"}, 5, true};
    // A curve that runs off the surface and on again, now and then.
    QTest::newRow("curve beyond the surface") << ReadBackRow{{"20000", "1000"}, -1, false};
    // Ends millions of pixels away, beyond what some renderers can hold.
    QTest::newRow("far ends") << ReadBackRow{{"300", "1e9"}, -1, false};
}

void PictureActionsTest::savedFilesReadBack() {
    QFETCH(ReadBackRow, row);
    const QStringList& commits = row.commits;
    const int polylines = row.polylines;
    const bool axesOnTop = row.axesOnTop;
    stopTimer();
    for (qsizetype i = 0; i + 1 < commits.size(); i += 2) {
        QVERIFY(commit(commits[i], commits[i + 1]));
        QVERIFY(tickUntilFinished());
    }
    const QString png = folder_->filePath(QStringLiteral("spirala.png"));
    const QString svg = folder_->filePath(QStringLiteral("spirala.svg"));
    QVERIFY(actions()->saveTo(png, Format::Png));
    QVERIFY(actions()->saveTo(svg, Format::Svg));

    const QString mismatch = savedFileMismatch(png, Format::Png);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    const QByteArray document = fileContents(svg);
    const QMap<QString, int> counts = elementCounts(document);
    QCOMPARE(counts.keys(), (QStringList{"polyline", "rect", "svg"}));
    QCOMPARE(counts["svg"], 1);
    QCOMPARE(counts["rect"], 1);
    if (polylines >= 0) QCOMPARE(counts["polyline"], polylines);
    const QStringList mismatches = svgMismatches(picture(), document);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
#ifdef SPIRALA_TEST_RENDERS_SVG
    if (!axesOnTop) return;
    // Lines of width 1 on whole pixels render without blending: every
    // pixel of the axes is yellow where they cross the curve too.
    const QImage drawn = rendered(document, picture().size()).value();
    for (int y = 10; y <= 566; ++y) QCOMPARE(drawn.pixel(280, y), kYellow);
    for (int x = 11; x <= 551; ++x) QCOMPARE(drawn.pixel(x, 288), kYellow);
#else
    Q_UNUSED(axesOnTop);
#endif
}

// The message of a save that fails, and an older file that a save
// replaces. A failure is told once, names the file and the reason that the
// picture's file gives (picturefile_test.cpp has a row for each), and
// leaves nothing behind: no new file, and an older one whole.
void PictureActionsTest::failedSaves_data() {
    QTest::addColumn<SaveRow>("row");
    QTest::newRow("a folder of that name, PNG")
        << SaveRow{"folder.png", Format::Png, "tak se jmenuje složka"};
    QTest::newRow("missing folder, SVG")
        << SaveRow{"gone/spirala.svg", Format::Svg, "složka %1 neexistuje"};
    QTest::newRow("older file replaced, PNG") << SaveRow{"old.png", Format::Png, ""};
    QTest::newRow("older file replaced, SVG") << SaveRow{"old.svg", Format::Svg, ""};
#ifdef Q_OS_WIN
    // Names that Windows would write elsewhere: to the null device, or over
    // old.png.
    QTest::newRow("device name, PNG")
        << SaveRow{"nul.png", Format::Png, "takový název má ve Windows zařízení"};
    QTest::newRow("trailing dot, PNG")
        << SaveRow{"old.png.", Format::Png, "Windows nedovolí název zakončený tečkou nebo mezerou"};
#endif
}

void PictureActionsTest::failedSaves() {
    QFETCH(SaveRow, row);
    QString path = row.path;
    const Format format = row.format;
    QString reason = row.reason;
    const QString folder = folder_->path();
    if (!QDir::isAbsolutePath(path)) path = folder + QLatin1Char('/') + path;
    // The message names files and folders as the system writes them.
    if (reason.contains(QLatin1String("%1")))
        reason = reason.arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    QVERIFY(QDir(folder).mkpath(QStringLiteral("folder.png")));
    const QByteArray older("an older picture");
    for (const char* name : {"old.png", "old.svg"})
        QVERIFY(writeFile(folder + QLatin1Char('/') + QLatin1String(name), older));
    const QStringList before = entries(folder);
    const bool existed = QFileInfo(path).isFile();
    stopTimer();
    QVERIFY(drawRecommendedCurve());

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    QCOMPARE(actions()->saveTo(path, format), reason.isEmpty());
    if (!reason.isEmpty()) QVERIFY(answerer.waitForAnswers(1));
    QCOMPARE(answerer.seen().size(), reason.isEmpty() ? 0 : 1);
    // No temporary file stays beside the target, and a folder stays empty.
    QCOMPARE(entries(folder), before);
    QVERIFY(entries(folder + QStringLiteral("/folder.png")).isEmpty());
    if (!reason.isEmpty()) {
        QCOMPARE(answerer.seen().constFirst().text,
                 kSaveFailed.arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(QFileInfo(path).isFile(), existed);
        if (existed) QCOMPARE(fileContents(path), older);
        return;
    }
    const QString mismatch = savedFileMismatch(path, format);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Cancelling the file dialog saves nothing and tells nothing.
void PictureActionsTest::cancelledSave() {
    stopTimer();
    QVERIFY(drawRecommendedCurve());
    const QString pictures = folder_->filePath(QStringLiteral("Pictures"));
    DialogAnswerer messages(DialogAnswerer::pressKey(Qt::Key_Return));
    FileDialogAnswerer answerer([](QFileDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return true;
    });
    QTest::keyClick(control("Edit1"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answerer.waitForAnswers(1));
    QVERIFY(answerer.seen());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(entries(pictures).isEmpty());
    QVERIFY(entries(folder_->path()).filter(QStringLiteral("spirala")).isEmpty());
    QVERIFY(messages.seen().isEmpty());
}

// A curve of a small coefficient and an endless angle stays on the surface
// and gives a new point on nearly every tick: the record fills up to its
// budget and no further. The picture is then still copied and saved as a
// bitmap; as SVG it is refused, until "Nové zadání" starts a new record.
void PictureActionsTest::recordBoundUnderHostileCurve() {
    stopTimer();
    QVERIFY(commit(QStringLiteral("1e300"), QStringLiteral("30")));
    const DrawingRecord& record = image()->record();
    constexpr int kChunk = 50000;
    for (int ticks = 0; !record.tooLong() && ticks < 2000000; ticks += kChunk) {
        tick(kChunk);
        QCOMPARE_LE(record.bytes(), kRecordBudgetBytes);
    }
    QVERIFY(record.tooLong());
    QCOMPARE_LE(record.bytes(), kRecordBudgetBytes);
    tick(kChunk);
    QVERIFY(record.tooLong());
    QCOMPARE_LE(record.bytes(), kRecordBudgetBytes);

    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Return));
    const QString png = folder_->filePath(QStringLiteral("dlouha.png"));
    const QString svg = folder_->filePath(QStringLiteral("dlouha.svg"));
    QVERIFY(actions()->saveTo(png, Format::Png));
    QVERIFY(!actions()->saveTo(svg, Format::Svg));
    QVERIFY(answerer.waitForAnswers(1));
    QVERIFY(!QFileInfo::exists(svg));
    const QString mismatch = savedFileMismatch(png, Format::Png);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    actions()->copyAction()->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QVERIFY(!data->hasFormat(kSvgMimeType));
    QVERIFY(answerer.waitForAnswers(2));
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen()[0].text,
             kSaveFailed.arg(QDir::toNativeSeparators(svg),
                             QStringLiteral("kresba je příliš dlouhá pro vektorový soubor, "
                                            "uložte ji jako obrázek PNG")));
    QCOMPARE(answerer.seen()[1].text,
             QStringLiteral("Do schránky byl zkopírován jen rastrový obrázek: kresba je příliš "
                            "dlouhá pro vektorový soubor."));

    QTest::mouseClick(control("Button3"), Qt::LeftButton);
    QVERIFY(!record.tooLong());
    QCOMPARE(record.bytes(), std::size_t{0});
    QVERIFY(drawRecommendedCurve());
    QVERIFY(actions()->saveTo(svg, Format::Svg));
    QCOMPARE(elementCounts(fileContents(svg))["polyline"], 3);
}

WINDOW_TEST_MAIN(PictureActionsTest)

#include "pictureactions_test.moc"
