#pragma once

#include <QString>

#include <memory>

namespace norvane {

class NorvaneDoc;

// Reads an .erd file into a new document. On failure returns null and sets error to the
// message the user sees for every unreadable file.
std::unique_ptr<NorvaneDoc> LoadDiagramFile(const QString &path, QString *error);

// Writes doc to path through a temporary file that replaces the old one only when everything
// was written, so a failed save never damages the file on disk. On success the document is no
// longer modified; on failure it stays modified and error names the file and the reason.
bool SaveDiagramFile(NorvaneDoc &doc, const QString &path, QString *error);

} // namespace norvane
