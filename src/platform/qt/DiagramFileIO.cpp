#include "DiagramFileIO.h"

#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace norvane {

namespace {

QString SystemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Like write(2), but for all of the bytes; on failure errno tells why.
bool WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The file a chain of links finally names, even when that file is not there yet, so that
// replacing it keeps the links.
std::filesystem::path FinalTarget(std::filesystem::path path)
{
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code failed;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, failed)))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, failed);
        if (failed)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Devices and pipes (a terminal, /dev/stdout) have no folder to put a replacement in.
bool WriteInPlace(const char *native, const QByteArray &bytes, int *code)
{
    // Without a reader a pipe would block the open for ever; this fails at once instead.
    const int fd = ::open(native, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *code = errno;
        return false;
    }
    bool ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0
              && WriteAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    *code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        *code = errno;
    }
    return ok;
}

// Hands a replaced file back to its owner (root saving someone else's file).
void KeepOwner(int fd, const struct stat &old)
{
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        // Refused unless we are root; the file is then ours, as any new file would be.
        [[maybe_unused]] const int refused = ::fchown(fd, old.st_uid, old.st_gid);
    }
}

bool ReplaceRegularFile(const std::filesystem::path &target,
                        const struct stat *old,
                        const QByteArray &bytes,
                        int *code)
{
    const std::filesystem::path folder
        = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary
            = folder
              / (".norvane-" + std::to_string(QRandomGenerator::global()->generate64()) + ".tmp");
        // 0666 lets the umask decide, as for any new file.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            *code = errno;
            return false;
        }
    }
    if (fd < 0) {
        *code = EEXIST;
        return false;
    }
    bool ok = true;
    if (old) {
        KeepOwner(fd, *old);
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    }
    // Some file systems cannot sync (EINVAL); the rename still replaces the file whole.
    ok = ok && WriteAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()))
         && (::fsync(fd) == 0 || errno == EINVAL);
    *code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        *code = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        *code = errno;
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

QString InvalidFile()
{
    return QString::fromUtf8(InvalidFileMessage.data(),
                             static_cast<qsizetype>(InvalidFileMessage.size()));
}

// About 55 bytes an item: a diagram of 100,000 entities with their attributes takes some 30 MB.
// Anything far larger is refused before it is read into memory.
constexpr off_t MaxDiagramFileSize = off_t{256} * 1024 * 1024;

LoadFailure Failed(LoadFailure::Kind kind, const QString &message)
{
    return {kind, message};
}

LoadFailure CannotOpen(const QString &path, int code)
{
    const auto kind = code == ENOENT || code == ENOTDIR ? LoadFailure::Kind::Missing
                                                        : LoadFailure::Kind::Unreadable;
    return Failed(kind,
                  QStringLiteral("The file \"%1\" could not be opened:\n%2")
                      .arg(PrintableFileName(path),
                           code == 0 ? QStringLiteral("Not a regular file") : SystemReason(code)));
}

LoadFailure CannotRead(const QString &path, int code)
{
    return Failed(LoadFailure::Kind::Unreadable,
                  QStringLiteral("The file \"%1\" could not be read:\n%2")
                      .arg(PrintableFileName(path), SystemReason(code)));
}

LoadFailure NotADiagram()
{
    return Failed(LoadFailure::Kind::NotADiagram, InvalidFile());
}

// Like read(2), but until size bytes or the end of the file; on failure errno tells why.
bool ReadUpTo(int fd, char *data, size_t size, size_t *got)
{
    *got = 0;
    while (*got < size) {
        const ssize_t n = ::read(fd, data + *got, size - *got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        *got += static_cast<size_t>(n);
    }
    return true;
}

// The bytes of a diagram file, or an empty optional with failure set. Only a regular file is
// opened at all (a pipe would block the open, a device might never end), its header line is
// checked before anything else is read, and its size is bounded.
std::optional<std::string> ReadDiagramBytes(const QString &path, LoadFailure *failure)
{
    const QByteArray native = NativeFileName(path);
    struct stat info = {};
    if (::stat(native.constData(), &info) != 0) {
        *failure = CannotOpen(path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *failure = CannotOpen(path, S_ISDIR(info.st_mode) ? EISDIR : 0);
        return std::nullopt;
    }
    // Non-blocking in case the name was swapped for a pipe since the check above.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *failure = CannotOpen(path, errno);
        return std::nullopt;
    }
    auto fail = [&](const LoadFailure &why) {
        ::close(fd);
        *failure = why;
        return std::nullopt;
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return fail(CannotOpen(path, 0));

    // The header line ends at a line feed or a carriage return.
    std::string bytes(FileHeader.size() + 1, '\0');
    size_t got = 0;
    if (!ReadUpTo(fd, bytes.data(), bytes.size(), &got))
        return fail(CannotRead(path, errno));
    if (got < bytes.size() || std::string_view(bytes).substr(0, FileHeader.size()) != FileHeader
        || (bytes.back() != '\n' && bytes.back() != '\r'))
        return fail(NotADiagram());

    const LoadFailure tooLarge = Failed(
        LoadFailure::Kind::NotADiagram,
        QStringLiteral("The file \"%1\" is too large for a diagram, which is at most %2 MB.")
            .arg(PrintableFileName(path))
            .arg(MaxDiagramFileSize / (1024 * 1024)));
    if (info.st_size > MaxDiagramFileSize)
        return fail(tooLarge);

    // The size is only a hint: the file may grow or shrink while it is read.
    bytes.reserve(static_cast<size_t>(info.st_size));
    constexpr size_t chunk = 64 * 1024;
    for (;;) {
        const size_t before = bytes.size();
        if (before > static_cast<size_t>(MaxDiagramFileSize))
            return fail(tooLarge);
        bytes.resize(before + chunk);
        if (!ReadUpTo(fd, bytes.data() + before, chunk, &got))
            return fail(CannotRead(path, errno));
        bytes.resize(before + got);
        if (got < chunk)
            break;
    }
    ::close(fd);
    return bytes;
}

} // namespace

QString FileNameFromNative(const QByteArray &native)
{
    const QString name = QString::fromUtf8(native);
    if (name.toUtf8() == native)
        return name;
    QString escaped;
    for (qsizetype i = 0; i < native.size();) {
        const auto lead = static_cast<unsigned char>(native[i]);
        const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length <= native.size()) {
            // A sequence is valid UTF-8 exactly when it survives decoding and encoding again.
            const QByteArray sequence = native.mid(i, length);
            const QString character = QString::fromUtf8(sequence);
            if (character.toUtf8() == sequence) {
                escaped += character;
                i += length;
                continue;
            }
        }
        escaped += QChar(static_cast<char16_t>(0xDC00 + lead));
        ++i;
    }
    return escaped;
}

QByteArray NativeFileName(const QString &name)
{
    QByteArray native;
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        const bool pairsWithPrevious = i > 0 && name[i - 1].isHighSurrogate();
        if (unit >= 0xDC80 && unit <= 0xDCFF && !pairsWithPrevious) {
            native += QStringView(name).mid(run, i - run).toUtf8();
            native += static_cast<char>(unit - 0xDC00);
            run = i + 1;
        }
    }
    native += QStringView(name).mid(run).toUtf8();
    return native;
}

QString PrintableFileName(const QString &name)
{
    return QString::fromUtf8(NativeFileName(name));
}

std::unique_ptr<NorvaneDoc> LoadDiagramFile(const QString &path, LoadFailure *failure)
{
    LoadFailure why;
    const std::optional<std::string> bytes = ReadDiagramBytes(path, &why);
    if (bytes) {
        try {
            return LoadDiagram(*bytes);
        } catch (const ArchiveError &) {
            why = NotADiagram();
        } catch (const std::bad_alloc &) {
            why = Failed(LoadFailure::Kind::Unreadable,
                         QStringLiteral("There is not enough memory to load \"%1\".")
                             .arg(PrintableFileName(path)));
        }
    }
    if (failure)
        *failure = why;
    return nullptr;
}

std::unique_ptr<NorvaneDoc> LoadDiagramFile(const QString &path, QString *error)
{
    LoadFailure failure;
    auto doc = LoadDiagramFile(path, &failure);
    if (!doc && error)
        *error = failure.message;
    return doc;
}

bool SaveDiagramFile(NorvaneDoc &doc, const QString &path, QString *error)
{
    const std::string bytes = StoreDiagram(doc);
    QString reason;
    if (!WriteFileSafely(
            path,
            QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
            &reason)) {
        if (error) {
            *error = QStringLiteral("The diagram could not be saved to \"%1\":\n%2")
                         .arg(PrintableFileName(QFileInfo(path).fileName()), reason);
        }
        doc.SetModifiedFlag(true);
        return false;
    }
    doc.SetModifiedFlag(false);
    return true;
}

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QByteArray native = NativeFileName(path);
    int code = ENOENT;
    bool ok = false;
    struct stat old = {};
    if (native.isEmpty()) {
        code = ENOENT;
    } else if (::stat(native.constData(), &old) != 0) {
        code = errno;
        if (code == ENOENT)
            ok = ReplaceRegularFile(FinalTarget(native.toStdString()), nullptr, bytes, &code);
    } else if (S_ISDIR(old.st_mode)) {
        code = EISDIR;
    } else if (!S_ISREG(old.st_mode)) {
        ok = WriteInPlace(native.constData(), bytes, &code);
    } else if (::access(native.constData(), W_OK) != 0) {
        // The folder may allow a rename where the file itself is write-protected.
        code = errno;
    } else {
        ok = ReplaceRegularFile(FinalTarget(native.toStdString()), &old, bytes, &code);
    }
    if (!ok && reason)
        *reason = SystemReason(code);
    return ok;
}

} // namespace norvane
