// SPDX-License-Identifier: MIT
// Writing a picture's file, without a window: every way a save can fail,
// each made real on the disk, and a save that replaces an older file. Each
// row makes its own fixture in a folder of its own, saves, and checks the
// failure, its Czech reason, that nothing new stays in the folder (neither
// a partial file nor QSaveFile's temporary one) and that an older file at
// the target is whole. CTest runs the table under a Czech, an English and
// the C system language: the reasons are the same in each, whatever
// language the system's own error texts are in.
//
// The tests run as root, here and in CI. The disks are small tmpfs mounts in
// a mount namespace of the test's own, which main() enters first: nothing is
// mounted on the host, even if the test crashes. Permissions do not stop
// root, so the rows that need them refused drop to the user nobody for the
// save (setresuid and setresgid, keeping root as the saved ids) and come
// back to root afterwards; /proc is a folder where even root makes no file.
#include "picture/picturefile.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "startup/startup.h"
#include "support/files.h"

namespace {

// The user nobody's ids in Debian.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNobodyGroup = 65534;
// Larger than the small disk below and the file size limit.
const QByteArray kPicture = QByteArray("a new picture ").repeated(5000);
const QByteArray kOlder("an older picture");
// Room for the older file, not for the picture.
constexpr const char* kSmallDiskOptions = "size=16k,mode=0755";
constexpr rlim_t kFileSizeLimit = 1000;
// 300 bytes: ext4 and tmpfs take 255 a name.
const QString kLongName = QString(296, QLatin1Char('n')) + QStringLiteral(".png");

// What a row finds on the disk before it saves.
enum class Fixture {
    Plain,             // nothing but the older file, if any
    TargetIsFolder,    // an empty folder by the target's name
    FileAsFolder,      // a file where the target's folder should be
    ReadOnlyDisk,      // the folder is a small disk, mounted read-only once the older file is on it
    FullDisk,          // the folder is a small disk, with room for the older file only
    UnwritableFolder,  // the folder is read-only for its owner root, and the save runs as nobody
    UnwritableFile,    // the folder is writable by all, the older file by none; saved as nobody
    FileSizeLimit,     // the process may write no file beyond kFileSizeLimit bytes
    DescriptorLimit,   // the process may open no more files
};

struct Row {
    Fixture fixture = Fixture::Plain;
    QString folder;      // the target's, in the row's own folder unless absolute
    bool older = false;  // an older file at the target
    SaveFailure failure = SaveFailure::None;
    QString reason;                                // %1: the target's folder
    QString name = QStringLiteral("spirala.png");  // the target's
};

// The names in a folder that start with the target's, hidden ones included.
QStringList namesLike(const QString& folder, const QString& name) {
    return QDir(folder).entryList({name + QLatin1Char('*')},
                                  QDir::AllEntries | QDir::Hidden | QDir::System);
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A tmpfs on a folder while it lives; the test's mount namespace keeps it
// from the host. error() is empty once it is mounted.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : path_(QFile::encodeName(folder)) {
        if (!QDir().mkpath(folder)) {
            error_ = QStringLiteral("cannot make %1").arg(folder);
        } else if (mount("tmpfs", path_.constData(), "tmpfs", 0, kSmallDiskOptions) != 0) {
            error_ = QStringLiteral("mount -t tmpfs: %1").arg(systemText(errno));
        }
    }
    ~SmallDisk() {
        if (error_.isEmpty()) umount2(path_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const QString& error() const { return error_; }
    bool makeReadOnly() {
        return mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray path_;
    QString error_;
};

// While it lives, the process is the user nobody, with root kept as its
// saved ids so that it can come back. The real ids change too:
// QFileInfo::isWritable asks access(), which checks the real user. The
// supplementary groups stay root's; the fixtures give the group no write
// permission either. Nothing is done for a process that is not root: the
// file modes refuse it as they are.
class AsNobody {
public:
    AsNobody() {
        if (geteuid() != 0) return;
        if (setresgid(kNobodyGroup, kNobodyGroup, 0) != 0) {
            error_ = systemText(errno);
        } else if (setresuid(kNobody, kNobody, 0) != 0) {
            error_ = systemText(errno);
            if (setresgid(0, 0, 0) != 0) std::abort();
        } else {
            dropped_ = true;
        }
    }
    ~AsNobody() {
        if (!dropped_) return;
        // Every check after this one runs as root again, or tells nothing.
        if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0) std::abort();
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    // Why the process could not become nobody; empty if it did or need not.
    const QString& error() const { return error_; }

private:
    bool dropped_ = false;
    QString error_;
};

// While it lives, the process's own limit of a resource is `limit`.
class ResourceLimit {
public:
    using Resource = decltype(RLIMIT_FSIZE);
    ResourceLimit(Resource resource, rlim_t limit) : resource_(resource) {
        getrlimit(resource_, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = limit;
        setrlimit(resource_, &lowered);
    }
    ~ResourceLimit() { setrlimit(resource_, &before_); }
    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;

private:
    Resource resource_;
    rlimit before_{};
};

// While it lives, a file that the process writes cannot grow beyond `bytes`:
// the write that would go further fails with EFBIG instead of ending the
// process with SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : limit_(RLIMIT_FSIZE, bytes) {}
    ~FileSizeLimit() { std::signal(SIGXFSZ, previousHandler_); }

private:
    void (*previousHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ResourceLimit limit_;
};

// The lowest file descriptor free: as the process's limit of descriptors,
// every one below it being open, it lets the process open no more files.
rlim_t lowestFreeDescriptor() {
    const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    close(descriptor);
    return static_cast<rlim_t>(descriptor);
}

constexpr QFile::Permissions kOpenFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther;
constexpr QFile::Permissions kReadOnlyFolder = kOpenFolder & ~QFile::WriteOwner;
constexpr QFile::Permissions kReadOnlyFile = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kOpenToAll = kOpenFolder | QFile::WriteGroup | QFile::WriteOther;

}  // namespace

Q_DECLARE_METATYPE(Row)

class PictureFileTest : public QObject {
    Q_OBJECT

public:
    // mountRefusal: why the test has no mount namespace of its own; empty
    // when it has one.
    explicit PictureFileTest(QString mountRefusal) : mountRefusal_(std::move(mountRefusal)) {}

private slots:
    void systemTexts();
    void saves_data();
    void saves();

private:
    QString mountRefusal_;
};

// The runs' premise: the C library and Qt (through the translation that the
// program installs) tell errors in the system's language. Under Czech, the
// table then shows that no failure is decided from those texts.
void PictureFileTest::systemTexts() {
    const bool czech = QLocale::system().language() == QLocale::Czech;
    if (czech && qstrcmp(std::setlocale(LC_MESSAGES, nullptr), "C") == 0) {
        QSKIP(
            "the C library has no Czech locale here (locale -a), so its texts stay English: "
            "the test's locales fixture makes one from the locales package");
    }
    QCOMPARE(systemText(EROFS), czech ? QStringLiteral("Systém souborů je pouze pro čtení")
                                      : QStringLiteral("Read-only file system"));
    QCOMPARE(QCoreApplication::translate("QIODevice", "Permission denied"),
             czech ? QStringLiteral("Přístup odepřen") : QStringLiteral("Permission denied"));
}

void PictureFileTest::saves_data() {
    QTest::addColumn<Row>("row");
    QTest::newRow("older file replaced") << Row{Fixture::Plain, "", true, SaveFailure::None, ""};
    QTest::newRow("a folder of that name")
        << Row{Fixture::TargetIsFolder, "", false, SaveFailure::IsFolder, "tak se jmenuje složka"};
    QTest::newRow("missing folder")
        << Row{Fixture::Plain, "gone", false, SaveFailure::NoFolder, "složka %1 neexistuje"};
    QTest::newRow("a file where the folder should be")
        << Row{Fixture::FileAsFolder, "file.txt", false, SaveFailure::NotFolder, "%1 není složka"};
    QTest::newRow("read-only disk") << Row{Fixture::ReadOnlyDisk, "disk", true,
                                           SaveFailure::ReadOnlyDisk, "disk je jen pro čtení"};
    QTest::newRow("unwritable folder")
        << Row{Fixture::UnwritableFolder, "shut", true, SaveFailure::PermissionDenied,
               "chybí oprávnění k zápisu do složky %1"};
    // QSaveFile would replace the file through the folder, but refuses to.
    QTest::newRow("unwritable older file")
        << Row{Fixture::UnwritableFile, "shared", true, SaveFailure::FileNotWritable,
               "chybí oprávnění k zápisu do souboru"};
    // The disk has room for the picture's beginning, not for its end.
    QTest::newRow("full disk") << Row{Fixture::FullDisk, "disk", true, SaveFailure::DiskFull,
                                      "na disku není dost místa"};
    // A folder that root may write to, yet that takes no file.
    QTest::newRow("no files in /proc")
        << Row{Fixture::Plain, "/proc", false, SaveFailure::NoFilesInFolder,
               "do složky %1 nelze ukládat soubory"};
    const QString tooLong = QStringLiteral("název je pro tento systém souborů příliš dlouhý");
    QTest::newRow("name too long")
        << Row{Fixture::Plain, "", false, SaveFailure::NameTooLong, tooLong, kLongName};
    // The file cannot be made, for a reason that neither the folder nor the
    // disk has: not a folder that takes no files, but the system's words,
    // which Qt has of its own for this error, translated as its other texts.
    QTest::newRow("out of file descriptors")
        << Row{Fixture::DescriptorLimit, "", true, SaveFailure::Other,
               QStringLiteral("zápis se nezdařil (%1)")
                   .arg(QCoreApplication::translate("QIODevice", "Too many open files"))};
    // Only the system's words tell this error: they stand beside the Czech,
    // in the system's language. An exceeded disk quota is told the same way.
    QTest::newRow("write fails midway")
        << Row{Fixture::FileSizeLimit, "", true, SaveFailure::Other,
               QStringLiteral("zápis se nezdařil (%1)").arg(systemText(EFBIG))};
}

void PictureFileTest::saves() {
    QFETCH(Row, row);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // So that nobody reaches the rows' folders.
    QVERIFY(QFile::setPermissions(base.path(), kOpenFolder));
    const QString folder =
        QDir::isAbsolutePath(row.folder) ? row.folder : QDir(base.path()).filePath(row.folder);
    const QString& name = row.name;
    const QString target = folder + QLatin1Char('/') + name;
    const bool mounts = row.fixture == Fixture::ReadOnlyDisk || row.fixture == Fixture::FullDisk;
    if (mounts && !mountRefusal_.isEmpty()) QSKIP(qPrintable(mountRefusal_));
    if (folder == QLatin1String("/proc") && geteuid() != 0)
        QSKIP(
            "/proc refuses a user other than root by its mode already, as the unwritable "
            "folder's row does");

    const bool asNobody =
        row.fixture == Fixture::UnwritableFolder || row.fixture == Fixture::UnwritableFile;

    std::optional<SmallDisk> disk;
    if (mounts) {
        disk.emplace(folder);
        if (!disk->error().isEmpty()) QSKIP(qPrintable(disk->error()));
    }
    if (asNobody) QVERIFY(QDir().mkpath(folder));
    if (row.fixture == Fixture::TargetIsFolder) QVERIFY(QDir(folder).mkpath(name));
    if (row.fixture == Fixture::FileAsFolder) QVERIFY(writeFile(folder, kOlder));
    if (row.older) QVERIFY(writeFile(target, kOlder));
    if (row.fixture == Fixture::ReadOnlyDisk) QVERIFY(disk->makeReadOnly());
    if (row.fixture == Fixture::UnwritableFolder)
        QVERIFY(QFile::setPermissions(folder, kReadOnlyFolder));
    if (row.fixture == Fixture::UnwritableFile) {
        QVERIFY(QFile::setPermissions(folder, kOpenToAll));
        QVERIFY(QFile::setPermissions(target, kReadOnlyFile));
    }
    // All that the row's own folder holds; in a folder of the system's, whose
    // other entries come and go, the names that start with the target's.
    const auto names = [&] {
        return QDir::isAbsolutePath(row.folder) ? namesLike(folder, name) : entries(folder);
    };
    const QStringList before = names();

    SaveResult result;
    {
        std::optional<AsNobody> nobody;
        if (asNobody) nobody.emplace();
        if (nobody && !nobody->error().isEmpty())
            QSKIP(qPrintable(QStringLiteral("cannot save as nobody: ") + nobody->error()));
        std::optional<FileSizeLimit> limit;
        if (row.fixture == Fixture::FileSizeLimit) limit.emplace(kFileSizeLimit);
        std::optional<ResourceLimit> descriptors;
        if (row.fixture == Fixture::DescriptorLimit)
            descriptors.emplace(RLIMIT_NOFILE, lowestFreeDescriptor());
        result = writePictureFile(target, kPicture);
    }
    // Also a user other than root can then remove the row's folder.
    if (row.fixture == Fixture::UnwritableFolder) QFile::setPermissions(folder, kOpenFolder);

    QVERIFY2(result.failure == row.failure,
             qPrintable(QStringLiteral("failure %1, expected %2; the system's text: %3")
                            .arg(static_cast<int>(result.failure))
                            .arg(static_cast<int>(row.failure))
                            .arg(result.systemText)));
    QCOMPARE(names(), before);
    if (row.fixture == Fixture::TargetIsFolder)
        QVERIFY(QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
    if (row.failure == SaveFailure::None) {
        QVERIFY(result.systemText.isEmpty());
        QCOMPARE(fileContents(target), kPicture);
        return;
    }
    const QString reason = row.reason.contains(QLatin1String("%1"))
                               ? row.reason.arg(QDir::toNativeSeparators(folder))
                               : row.reason;
    QCOMPARE(saveFailureReason(target, result), reason);
    if (row.older) QCOMPARE(fileContents(target), kOlder);
}

// First, while the process has a single thread (unshare refuses one with
// more): a mount namespace of the test's own, whose mounts propagate nowhere.
// The application object sets the C library's locale from the environment;
// Qt's translation of its own texts is loaded as the program loads it.
int main(int argc, char* argv[]) {
    QString mountRefusal;
    if (unshare(CLONE_NEWNS) != 0) {
        mountRefusal = QStringLiteral("no mount namespace of the test's own (unshare: %1)")
                           .arg(systemText(errno));
    } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        mountRefusal =
            QStringLiteral("the test's mounts could reach the host (mount --make-rprivate /: %1)")
                .arg(systemText(errno));
    }
    QGuiApplication application(argc, argv);
    installQtTranslations();
    PictureFileTest test(mountRefusal);
    return QTest::qExec(&test, argc, argv);
}

#include "picturefile_test.moc"
