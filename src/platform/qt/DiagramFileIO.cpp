#include "DiagramFileIO.h"

#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace norvane {

namespace {

QString InvalidFile()
{
    return QString::fromUtf8(InvalidFileMessage.data(),
                             static_cast<qsizetype>(InvalidFileMessage.size()));
}

} // namespace

std::unique_ptr<NorvaneDoc> LoadDiagramFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = InvalidFile();
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = InvalidFile();
        return nullptr;
    }
    try {
        return LoadDiagram(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const ArchiveError &) {
        if (error)
            *error = InvalidFile();
        return nullptr;
    }
}

bool SaveDiagramFile(NorvaneDoc &doc, const QString &path, QString *error)
{
    const std::string bytes = StoreDiagram(doc);
    QSaveFile file(path);
    // Never fall back to writing over the old file in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write (a full disk, a file-size limit) shows in the count
    // written instead of vanishing in a buffer flushed at commit.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok)
        ok = file.write(bytes.data(), static_cast<qint64>(bytes.size()))
             == static_cast<qint64>(bytes.size());
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok) {
        if (error) {
            *error = QStringLiteral("The diagram could not be saved to \"%1\":\n%2")
                         .arg(QFileInfo(path).fileName(), file.errorString());
        }
        doc.SetModifiedFlag(true);
        return false;
    }
    doc.SetModifiedFlag(false);
    return true;
}

} // namespace norvane
