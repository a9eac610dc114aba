// SPDX-License-Identifier: MIT
// Saving a picture on Windows, where some names the file dialog lets through
// do not name the file the user typed: a device's name, a name with a
// character Windows refuses, one that ends in a dot or a space. Each is
// refused with its Czech reason, and nothing is written: no file of another
// name, no temporary file, and an older file that Windows would have taken
// for the target stays whole. A name longer than the volume takes is told
// as such. A path longer than Windows' 260 characters is written as any
// other; a missing folder is named in Windows' own form.
// Built for Windows only; the Linux build has picturefile_test.cpp.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "picture/picturefile.h"
#include "support/files.h"

namespace {

const QByteArray kPicture = QByteArrayLiteral("\x89PNG the new picture");
const QByteArray kOlder = QByteArrayLiteral("the older picture");

struct Row {
    QString name;   // what the user typed, in the test's folder
    QString older;  // a file there before the save, or empty
    SaveFailure failure;
    QString reason;  // %1: the folder, in Windows' form
};

}  // namespace

Q_DECLARE_METATYPE(Row)

class PictureFileWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void saves_data();
    void saves();
    void longPath();
};

void PictureFileWindowsTest::saves_data() {
    QTest::addColumn<Row>("row");
    const QString reserved = QStringLiteral("takový název má ve Windows zařízení");
    const QString forbidden =
        QStringLiteral("název obsahuje znak, který Windows v názvech nedovolí");
    const QString trailing = QStringLiteral("Windows nedovolí název zakončený tečkou nebo mezerou");
    QTest::newRow("written") << Row{"kresba.png", "kresba.png", SaveFailure::None, ""};
    // Written to the null device, the save would "succeed" and keep nothing.
    for (const char* name : {"nul.png", "CON.svg", "aux.png", "com1.png", "LPT3.svg"})
        QTest::newRow(name) << Row{name, "", SaveFailure::ReservedName, reserved};
    // ':' would write into a hidden stream of a file named "a".
    for (const char* name : {"a?b.png", "a<b.svg", "a:b.png", "a|b.png"})
        QTest::newRow(name) << Row{name, "", SaveFailure::ForbiddenCharacter, forbidden};
    // Windows drops the dot or the space: the save would replace kresba.png.
    QTest::newRow("trailing dot") << Row{"kresba.png.", "kresba.png",
                                         SaveFailure::TrailingDotOrSpace, trailing};
    QTest::newRow("trailing space")
        << Row{"kresba.png ", "kresba.png", SaveFailure::TrailingDotOrSpace, trailing};
    // NTFS takes 255 UTF-16 units a name, and so do wine's drives. wine
    // answers the save as for a missing file: the volume's limit tells it.
    QTest::newRow("name too long")
        << Row{QString(296, QLatin1Char('n')) + QStringLiteral(".png"), "",
               SaveFailure::NameTooLong, "název je pro tento systém souborů příliš dlouhý"};
    QTest::newRow("missing folder")
        << Row{"chybí/kresba.png", "", SaveFailure::NoFolder, "složka %1 neexistuje"};
}

void PictureFileWindowsTest::saves() {
    QFETCH(Row, row);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QDir folder(base.path());
    // Joined as text: QDir::filePath takes "a:b.png" for a path on drive A:.
    const QString target = folder.path() + QLatin1Char('/') + row.name;
    if (!row.older.isEmpty()) QVERIFY(writeFile(folder.filePath(row.older), kOlder));
    const QStringList before = entries(folder.path());

    const SaveResult result = writePictureFile(target, kPicture);

    QVERIFY2(result.failure == row.failure,
             qPrintable(QStringLiteral("failure %1, expected %2; the system's text: %3")
                            .arg(static_cast<int>(result.failure))
                            .arg(static_cast<int>(row.failure))
                            .arg(result.systemText)));
    if (row.failure == SaveFailure::None) {
        QCOMPARE(fileContents(target), kPicture);
        QCOMPARE(entries(folder.path()), QStringList{row.name});
        return;
    }
    QCOMPARE(entries(folder.path()), before);
    if (!row.older.isEmpty()) QCOMPARE(fileContents(folder.filePath(row.older)), kOlder);
    const QString reason =
        row.reason.contains(QLatin1String("%1"))
            ? row.reason.arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()))
            : row.reason;
    QCOMPARE(saveFailureReason(target, result), reason);
    if (row.failure == SaveFailure::NoFolder) QVERIFY(reason.contains(QLatin1Char('\\')));
}

// Qt hands Windows a long path in the form that has no 260-character limit:
// the picture is written whole, as under a short path.
void PictureFileWindowsTest::longPath() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QString folder = base.path();
    while (folder.size() < 300) folder += QLatin1Char('/') + QString(50, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/kresba.png");
    QVERIFY(target.size() > 300);

    const SaveResult result = writePictureFile(target, kPicture);

    QVERIFY2(result.failure == SaveFailure::None, qPrintable(result.systemText));
    QCOMPARE(fileContents(target), kPicture);
    QCOMPARE(entries(folder), QStringList{QStringLiteral("kresba.png")});
}

QTEST_GUILESS_MAIN(PictureFileWindowsTest)

#include "picturefile_windows_test.moc"
