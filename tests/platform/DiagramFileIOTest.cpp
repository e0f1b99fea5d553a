#include "platform/qt/DiagramFileIO.h"
#include "ModelFixture.h"
#include "SampleDiagram.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvane::test {
namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

class DiagramFileIOTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("design.erd"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old file's bytes");
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(DiagramFileIOTest, SaveThenOpenRoundTrips)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    QString error;
    ASSERT_TRUE(SaveDiagramFile(doc, path, &error)) << error.toStdString();
    EXPECT_FALSE(doc.IsModified());
    auto loaded = LoadDiagramFile(path, &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(StoreDiagram(*loaded), StoreDiagram(doc));
}

// Bad content gets the fixed message; a file the system will not hand over is named with the
// system's reason, and a file that is gone says so, so that the window can drop it from the
// recent files.
TEST_F(DiagramFileIOTest, LoadFailuresSayWhy)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.erd"))).constData(), 0600),
              0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.erd")));
    QFile locked(dir.filePath(QStringLiteral("locked.erd")));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.close();
    locked.setPermissions(QFile::WriteOwner);
    const QString invalid = QString::fromUtf8(InvalidFileMessage.data(),
                                              static_cast<qsizetype>(InvalidFileMessage.size()));
    struct Case
    {
        const char *name;
        LoadFailure::Kind kind;
        QString reason;
    };
    const Case cases[] = {
        {"design.erd", LoadFailure::Kind::NotADiagram, invalid},
        {"missing.erd", LoadFailure::Kind::Missing, QString::fromLocal8Bit(strerror(ENOENT))},
        {"missing/design.erd",
         LoadFailure::Kind::Missing,
         QString::fromLocal8Bit(strerror(ENOENT))},
        {"design.erd/inside.erd",
         LoadFailure::Kind::Missing,
         QString::fromLocal8Bit(strerror(ENOTDIR))},
        {"folder.erd", LoadFailure::Kind::Unreadable, QString::fromLocal8Bit(strerror(EISDIR))},
        {"pipe.erd", LoadFailure::Kind::Unreadable, QStringLiteral("Not a regular file")},
        {"locked.erd", LoadFailure::Kind::Unreadable, QString::fromLocal8Bit(strerror(EACCES))},
    };
    for (const Case &c : cases) {
        if (std::string_view(c.name) == "locked.erd" && geteuid() == 0)
            continue; // file permissions do not bind root
        const QString name = dir.filePath(QString::fromUtf8(c.name));
        LoadFailure failure;
        EXPECT_FALSE(LoadDiagramFile(name, &failure)) << c.name;
        EXPECT_EQ(failure.kind, c.kind) << c.name;
        EXPECT_TRUE(failure.message.contains(c.reason)) << failure.message.toStdString();
        if (c.kind != LoadFailure::Kind::NotADiagram) {
            EXPECT_TRUE(failure.message.contains(name)) << failure.message.toStdString();
        }
        QString error;
        EXPECT_FALSE(LoadDiagramFile(name, &error));
        EXPECT_EQ(error, failure.message);
    }
}

// A write that fails part-way (here: the file-size limit, which binds even root) must leave
// the old file untouched and the document modified.
TEST_F(DiagramFileIOTest, FailedSaveKeepsTheOldFileAndReportsTheReason)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    doc.SetModifiedFlag(false);
    const QByteArray before = ReadAll(path);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = SaveDiagramFile(doc, path, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(error.contains(QStringLiteral("design.erd"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << error.toStdString();
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("design.erd")});
}

// Saving replaces the file by a new one, which must not loosen or tighten who may use it. A
// write-protected file can be saved over only by root, who may write anything.
TEST_F(DiagramFileIOTest, SaveKeepsTheOldFilesPermissions)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    for (const mode_t mode : {0600, 0640, 0664, 0604, 0444}) {
        if (mode == 0444 && geteuid() != 0)
            continue;
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        QString error;
        ASSERT_TRUE(SaveDiagramFile(doc, path, &error)) << error.toStdString();
        struct stat saved = {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(ReadAll(path).toStdString(), StoreDiagram(doc));
    }
    // A new file gets what the umask leaves of read and write for all.
    const mode_t mask = umask(027);
    const QString fresh = dir.filePath(QStringLiteral("fresh.erd"));
    QString error;
    const bool ok = SaveDiagramFile(doc, fresh, &error);
    umask(mask);
    ASSERT_TRUE(ok) << error.toStdString();
    struct stat created = {};
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &created), 0);
    EXPECT_EQ(created.st_mode & 07777, 0640u);
}

// Any name the system has must come back byte for byte; UTF-8 names read as Qt reads them.
TEST(FileNameTest, NativeNamesRoundTrip)
{
    const QByteArray names[] = {
        "plain.erd",
        "caf\xc3\xa9.erd",              // UTF-8
        "\xf0\x9f\x98\x80.erd",         // outside the basic plane: a surrogate pair in a QString
        "\xef\xbf\xbd.erd",             // a real U+FFFD
        "\xff.erd",                     // never UTF-8
        "a\xc3",                        // cut short
        "\xc0\xaf.erd",                 // overlong
        "\xed\xb3\xbf.erd",             // a surrogate encoded on its own
        "\xf4\x90\x80\x80",             // beyond U+10FFFF
        "\xf0\x9f\x98\x80\xed\xb2\x80", // a pair, then bytes that look like its low half
        "\x80\x80\xe2\x82",             // stray continuation bytes, a cut sequence
    };
    for (const QByteArray &native : names) {
        const QString name = FileNameFromNative(native);
        EXPECT_EQ(NativeFileName(name), native) << native.toHex().toStdString();
        if (QFile::encodeName(QFile::decodeName(native)) == native) {
            EXPECT_EQ(name, QFile::decodeName(native)) << native.toHex().toStdString();
        }
        EXPECT_EQ(PrintableFileName(name), QString::fromUtf8(native));
    }
    EXPECT_NE(FileNameFromNative("\xff.erd"), FileNameFromNative("\xfe.erd"));
}

TEST_F(DiagramFileIOTest, SaveIntoAReadOnlyFolderFails)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    NorvaneDoc doc;
    SampleDiagram d(doc);
    const QByteArray before = ReadAll(path);
    QString error;
    EXPECT_FALSE(SaveDiagramFile(doc, path, &error));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
} // namespace norvane::test
