// SPDX-License-Identifier: MIT
// What the program sets up around its window before it builds it:
//  - the display's settings, made before the application exists: the X
//    connection sends pixels without shared memory unless the user's
//    environment says otherwise, and the windows name the program's desktop
//    entry;
//  - the program's icon: it is set only after the first window's first
//    frame, for the window and the dialogs alike, and it draws the spiral's
//    picture;
//  - Qt's own texts: the angle field's context menu and the save dialog's
//    buttons are Czech under a Czech locale and English under an English
//    one, and stay English where Qt has no translation or cannot read it,
//    without a word. The program's own texts, the message boxes' captions
//    and buttons included, are the same in every language, and the window
//    keeps its left-to-right layout.
//
// The binary runs once for each LANG that CMake gives it; systemLanguage
// checks the language that the start-up took from the environment.
#include "startup/startup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <optional>

#include "form/unit1.h"
#include "picture/pictureactions.h"
#include "support/dialoganswerer.h"
#include "support/waiting.h"
#include "support/windowtestbase.h"

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class DisplaySettingsTest : public QObject {
    Q_OBJECT

private slots:
    void sharedMemory_data();
    void sharedMemory();
};

void DisplaySettingsTest::sharedMemory_data() {
    QTest::addColumn<std::optional<QByteArray>>("before");  // none: unset
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("unset") << std::optional<QByteArray>() << QByteArray("1");
    // The user's value stands, whatever it is.
    QTest::newRow("user's 0") << std::optional<QByteArray>("0") << QByteArray("0");
    // A value other than the program's own "1": kept, not normalised to it.
    QTest::newRow("user's yes") << std::optional<QByteArray>("yes") << QByteArray("yes");
    QTest::newRow("user's empty") << std::optional<QByteArray>("") << QByteArray("");
}

void DisplaySettingsTest::sharedMemory() {
#ifdef Q_OS_WIN
    QSKIP("X's shared memory is no setting of Windows");
#endif
    QFETCH(std::optional<QByteArray>, before);
    QFETCH(QByteArray, after);
    if (before) {
        qputenv("QT_XCB_NO_MITSHM", *before);
    } else {
        qunsetenv("QT_XCB_NO_MITSHM");
    }
    prepareDisplay();
    QVERIFY(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
    QCOMPARE(qgetenv("QT_XCB_NO_MITSHM"), after);
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(SPIRALA_APP_ID));
}

namespace {

// Notes whether the program had an icon when the window's first Paint came.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }
    bool painted = false;
    bool iconAtFirstPaint = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            iconAtFirstPaint = !QApplication::windowIcon().isNull();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Within 16 of each channel: the edges of the SVG's strokes are smoothed.
bool near(QRgb found, QRgb expected) {
    return qAbs(qRed(found) - qRed(expected)) <= 16 &&
           qAbs(qGreen(found) - qGreen(expected)) <= 16 &&
           qAbs(qBlue(found) - qBlue(expected)) <= 16;
}

}  // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void setAfterFirstFrame();
    void picture_data();
    void picture();
};

// Runs first: no window of this process has been shown before.
void ProgramIconTest::setAfterFirstFrame() {
    TForm1 form;
    const FirstPaintWatch watch(&form);
    form.show();
    // Waited for in an event loop: in a browser the frames come only while
    // the program returns to the page, which QTRY's waits never do.
    QVERIFY(waitUntil([&form] { return form.windowHandle()->isExposed(); }));
    QVERIFY(waitUntil([&watch] { return watch.painted; }));
    QVERIFY(!watch.iconAtFirstPaint);
    QVERIFY(waitUntil([] { return !QApplication::windowIcon().isNull(); }));
    // Set on the application, it is every window's, the dialogs' too. It is
    // the drawing itself, at every size a desktop asks for: a bitmap icon
    // would not grow beyond its own size.
    for (const int side : {16, 48, 256, 512})
        QCOMPARE(QApplication::windowIcon().pixmap(side).size(), QSize(side, side));
}

void ProgramIconTest::picture_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QRgb>("colour");
    // On the 128-pixel picture; the curve is 3 px wide.
    QTest::newRow("the curve's start, beside the centre") << QPoint(65, 63) << kBlack;
    QTest::newRow("the cross, above the outer turn") << QPoint(64, 13) << kYellow;
    QTest::newRow("the surface, 13 px off the curve") << QPoint(20, 110) << kWhite;
}

void ProgramIconTest::picture() {
    QFETCH(QPoint, where);
    QFETCH(QRgb, colour);
    if (QApplication::windowIcon().isNull()) {
        TForm1 form;
        form.show();
        QVERIFY(waitUntil([] { return !QApplication::windowIcon().isNull(); }));
    }
    const QImage image = QApplication::windowIcon().pixmap(128).toImage();
    QCOMPARE(image.size(), QSize(128, 128));
    const QRgb found = image.pixel(where);
    QVERIFY2(near(found, colour), qPrintable(QStringLiteral("found #%1, expected #%2")
                                                 .arg(found & 0xffffff, 6, 16, QLatin1Char('0'))
                                                 .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))));
}

namespace {

const QStringList kCzechMenu{"Zpět",   "Znovu",  "Vyjmout",   "Kopírovat",
                             "Vložit", "Smazat", "Vybrat vše"};
const QStringList kEnglishMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
const QStringList kCzechButtons{"Uložit", "Zrušit"};
const QStringList kEnglishButtons{"Save", "Cancel"};

// What Qt says of its own accord while the translation is installed.
QStringList spoken;

void listen(QtMsgType, const QMessageLogContext&, const QString& message) { spoken << message; }

// A menu entry or a button as it reads, without its access key's '&' and
// the shortcut after a tab.
QString shownText(const QString& text) {
    return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

struct LanguageRow {
    QString locale{};
    // "qt": where Qt keeps its translations; "empty": a folder without
    // them; "damaged": one whose Czech file is cut short.
    QString folder{};
    QStringList menu{};     // the angle field's context menu
    QStringList buttons{};  // the save dialog's
};

}  // namespace

Q_DECLARE_METATYPE(LanguageRow)

class TranslationsTest : public QObject, private WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void languages_data();
    void languages();
    void systemLanguage();
    void rightToLeftLanguage();

private:
    // Installs Qt's translation as the program does, noting what Qt says.
    void install(const QLocale& locale, const QString& folder);
    // What the window shows, once it is open with the translation installed:
    // Qt's texts in the angle field's context menu and the save dialog's
    // buttons, and the program's own texts, the dialogs' included.
    void collect();
    void compareQtTexts(const QStringList& menu, const QStringList& buttons) const;

    QStringList untranslated_;  // the program's own texts without any translation
    // What the window showed with the translation that the start-up installed.
    QStringList startupMenu_;
    QStringList startupButtons_;
    QStringList startupOwnTexts_;
    QStringList ownTexts_;
    QStringList fieldMenu_;
    QStringList dialogButtons_;
    QTranslator* translator_ = nullptr;
    std::optional<QTemporaryDir> folder_;
};

void TranslationsTest::initTestCase() {
    // First as the program starts, then with the start-up's translation
    // taken out again: Qt's English.
    collect();
    if (QTest::currentTestFailed()) return;
    startupMenu_ = fieldMenu_;
    startupButtons_ = dialogButtons_;
    startupOwnTexts_ = ownTexts_;
    form_.reset();
    qDeleteAll(qApp->findChildren<QTranslator*>());
    collect();
    if (QTest::currentTestFailed()) return;
    untranslated_ = ownTexts_;
    QVERIFY(untranslated_.contains(QStringLiteral("Form1: Fermatova spirála")));
    QCOMPARE(fieldMenu_, kEnglishMenu);
    form_.reset();
}

void TranslationsTest::cleanup() {
    form_.reset();
    delete translator_;  // which takes it out of the application
    translator_ = nullptr;
    folder_.reset();
}

void TranslationsTest::install(const QLocale& locale, const QString& folder) {
    spoken.clear();
    const QtMessageHandler previous = qInstallMessageHandler(listen);
    translator_ = installQtTranslations(locale, folder);
    qInstallMessageHandler(previous);
}

void TranslationsTest::collect() {
    ownTexts_.clear();
    QVERIFY(showForm());
    ownTexts_ << QStringLiteral("Form1: ") + form_->windowTitle();
    for (const QWidget* widget : form_->findChildren<QWidget*>()) {
        QString text = widget->accessibleName();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) text += label->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) text += group->title();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text += button->text();
        if (!text.isEmpty()) ownTexts_ << widget->objectName() + QStringLiteral(": ") + text;
    }
    auto* actions = form_->findChild<PictureActions*>();
    for (const QAction* action : actions->menu()->actions()) ownTexts_ << action->text();

    // The field's menu, as a right click or the Menu key opens it.
    const std::unique_ptr<QMenu> menu(control<QLineEdit>("Edit1")->createStandardContextMenu());
    fieldMenu_.clear();
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) fieldMenu_ << shownText(action->text());

    // The save dialog, Qt's own, as the picture's menu opens it.
    QVERIFY(commit(QStringLiteral("5000"), QStringLiteral("100")));
    actions->setFileDialogOptions(QFileDialog::DontUseNativeDialog);
    dialogButtons_.clear();
    actions->saveAction()->trigger();
    auto* saveDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(saveDialog);
    ownTexts_ << saveDialog->windowTitle() << saveDialog->nameFilters();
    for (QAbstractButton* button : saveDialog->findChild<QDialogButtonBox*>()->buttons())
        dialogButtons_ << shownText(button->text());
    saveDialog->reject();

    // The information message, then the confirmation, answered No by Esc.
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    QVERIFY(commit(QStringLiteral("abc"), QStringLiteral("100")));
    QVERIFY(answerer.waitForAnswers(1));
    QVERIFY(!form_->close());
    QVERIFY(answerer.waitForAnswers(2));
    QCOMPARE(answerer.seen().size(), 2);
    for (const SeenDialog& dialog : answerer.seen())
        ownTexts_ << dialog.title + QStringLiteral(": ") + dialog.buttons.join(QLatin1Char(' '));
}

void TranslationsTest::compareQtTexts(const QStringList& menu, const QStringList& buttons) const {
    QCOMPARE(fieldMenu_, menu);
    QCOMPARE(dialogButtons_, buttons);
    QCOMPARE(ownTexts_, untranslated_);
}

void TranslationsTest::languages_data() {
    QTest::addColumn<LanguageRow>("row");
    QTest::newRow("Czech") << LanguageRow{
        .locale = "cs_CZ", .folder = "qt", .menu = kCzechMenu, .buttons = kCzechButtons};
    QTest::newRow("English") << LanguageRow{
        .locale = "en_US", .folder = "qt", .menu = kEnglishMenu, .buttons = kEnglishButtons};
    // Qt has no Swahili.
    QTest::newRow("untranslated language") << LanguageRow{
        .locale = "sw_KE", .folder = "qt", .menu = kEnglishMenu, .buttons = kEnglishButtons};
    QTest::newRow("C") << LanguageRow{
        .locale = "C", .folder = "qt", .menu = kEnglishMenu, .buttons = kEnglishButtons};
    QTest::newRow("malformed name") << LanguageRow{
        .locale = "%%.cs", .folder = "qt", .menu = kEnglishMenu, .buttons = kEnglishButtons};
    QTest::newRow("no translations") << LanguageRow{
        .locale = "cs_CZ", .folder = "empty", .menu = kEnglishMenu, .buttons = kEnglishButtons};
    QTest::newRow("damaged file") << LanguageRow{
        .locale = "cs_CZ", .folder = "damaged", .menu = kEnglishMenu, .buttons = kEnglishButtons};
}

void TranslationsTest::languages() {
    QFETCH(LanguageRow, row);
    QString path = qtTranslationsFolder();
    if (row.folder != QLatin1String("qt")) {
        folder_.emplace();
        path = folder_->path();
    }
    if (row.folder == QLatin1String("damaged")) {
        QFile original(qtTranslationsFolder() + QStringLiteral("/qtbase_cs.qm"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QFile damaged(path + QStringLiteral("/qtbase_cs.qm"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(original.read(original.size() / 2));
    }
    install(QLocale(row.locale), path);
    QCOMPARE(spoken, QStringList());
    collect();
    if (QTest::currentTestFailed()) return;
    compareQtTexts(row.menu, row.buttons);
}

void TranslationsTest::systemLanguage() {
    const bool czech = QLocale::system().language() == QLocale::Czech;
    qInfo() << "LANG" << qgetenv("LANG") << "is" << QLocale::system().name();
    QCOMPARE(startupMenu_, czech ? kCzechMenu : kEnglishMenu);
    QCOMPARE(startupButtons_, czech ? kCzechButtons : kEnglishButtons);
    QCOMPARE(startupOwnTexts_, untranslated_);
}

// Qt's Hebrew would turn the application's layout from right to left.
void TranslationsTest::rightToLeftLanguage() {
    install(QLocale(QStringLiteral("he_IL")), qtTranslationsFolder());
    QVERIFY(translator_);
    QVERIFY(showForm());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form_->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(control("Edit1")->layoutDirection(), Qt::LeftToRight);
}

// The display's settings are made before the application exists, so their
// cases run first, without one; then the application is set up as the
// program's own, and the icon's cases come before any other window is shown.
int main(int argc, char* argv[]) {
    int failures = 0;
    {
        DisplaySettingsTest display;
        failures += QTest::qExec(&display, argc, argv);
    }
    prepareDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    prepareApplication();
    ProgramIconTest icon;
    failures += QTest::qExec(&icon, argc, argv);
    TranslationsTest translations;
    failures += QTest::qExec(&translations, argc, argv);
    return failures;
}

#include "startup_test.moc"
