// SPDX-License-Identifier: MIT
// Qt's own texts follow the language: the angle field's context menu and the
// save dialog's buttons are Czech under a Czech locale and English under an
// English one, and stay English where Qt has no translation or cannot read
// it, without a word. The program's own texts, the message boxes' captions
// and buttons included, are the same in every language, and the window keeps
// its left-to-right layout.
//
// systemLanguage runs once for each LANG that CMake gives it: the language
// the program's start-up takes from the environment.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <optional>

#include "dialoganswerer.h"
#include "pictureactions.h"
#include "startup.h"
#include "windowtestbase.h"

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
    QTimer::singleShot(0, this, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        ownTexts_ << dialog->windowTitle() << dialog->nameFilters();
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            dialogButtons_ << shownText(button->text());
        dialog->reject();
    });
    actions->saveAction()->trigger();

    // The information message, then the confirmation, answered No by Esc.
    DialogAnswerer answerer(DialogAnswerer::pressKey(Qt::Key_Escape));
    QVERIFY(commit(QStringLiteral("abc"), QStringLiteral("100")));
    QVERIFY(!form_->close());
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
    QString path = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (row.folder != QLatin1String("qt")) {
        folder_.emplace();
        path = folder_->path();
    }
    if (row.folder == QLatin1String("damaged")) {
        QFile original(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_cs.qm"));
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
    install(QLocale(QStringLiteral("he_IL")), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QVERIFY(translator_);
    QVERIFY(showForm());
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form_->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(control("Edit1")->layoutDirection(), Qt::LeftToRight);
}

WINDOW_TEST_MAIN(TranslationsTest)

#include "translations_test.moc"
