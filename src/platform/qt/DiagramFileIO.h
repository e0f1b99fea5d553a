#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace norvane {

class NorvaneDoc;

// File names are bytes to the system and need not be UTF-8. A QString carries any of them
// losslessly when each byte that is not part of valid UTF-8 is held as U+DC80..U+DCFF (a
// lone surrogate, which valid UTF-8 never yields); the functions below take names in that form.
QString FileNameFromNative(const QByteArray &native);
QByteArray NativeFileName(const QString &name);
// The name fit for a message: bytes that are not UTF-8 show as U+FFFD.
QString PrintableFileName(const QString &name);

// Why a diagram file could not be loaded.
struct LoadFailure
{
    enum class Kind {
        // Not there (any more): no such file, or a folder on its path is missing.
        Missing,
        // There, but the system would not let it be read: no permission, a folder, not a regular
        // file, a read error, too little memory.
        Unreadable,
        // Read, but not a diagram this program can load, or far too large for one.
        NotADiagram,
    };
    Kind kind = Kind::NotADiagram;
    // What the user is told: bad content gets the fixed message for unreadable diagrams; any
    // other failure names the file and the system's reason.
    QString message;
};

// Reads an .erd file into a new document. On failure returns null and, where failure is given,
// says why.
std::unique_ptr<NorvaneDoc> LoadDiagramFile(const QString &path, LoadFailure *failure);
// The same, keeping only the message.
std::unique_ptr<NorvaneDoc> LoadDiagramFile(const QString &path, QString *error);

// Writes doc to path through a temporary file that replaces the old one only when everything
// was written, so a failed save never damages the file on disk. On success the document is no
// longer modified; on failure it stays modified and error names the file and the reason.
bool SaveDiagramFile(NorvaneDoc &doc, const QString &path, QString *error);

// Puts bytes into the file at path so that whoever reads it sees either the old contents or
// all of the new ones: a regular file (or one not yet there) is written beside itself and
// renamed over, keeping the old file's owner and permissions; a link is followed and stays a
// link. A device or pipe cannot be replaced and is written directly. On failure reason holds
// the system's reason and the old file is untouched.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *reason);

} // namespace norvane
