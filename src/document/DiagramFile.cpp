/*
 * Converts a document to and from the bytes of its file through an Archive, and checks a file's
 * first line against the header. Saving serializes into an empty archive. Loading serializes a
 * fresh document from an archive over the bytes.
 */
#include "DiagramFile.h"

#include "NorvaneDoc.h"
#include "model/Archive.h"

namespace norvane {

std::string StoreDiagram(NorvaneDoc &doc)
{
    Archive ar;
    doc.Serialize(ar);
    return ar.Bytes();
}

bool HasDiagramHeader(std::string_view firstBytes)
{
    // There must be a byte after the header text, and it must end the line, so the same text
    // followed by more digits fails.
    return firstBytes.size() > FileHeader.size() && firstBytes.starts_with(FileHeader)
           && (firstBytes[FileHeader.size()] == '\n' || firstBytes[FileHeader.size()] == '\r');
}

std::unique_ptr<NorvaneDoc> LoadDiagram(std::string_view bytes)
{
    auto doc = std::make_unique<NorvaneDoc>();
    Archive ar(bytes);
    doc->Serialize(ar);
    // Cleared so that a document just loaded counts as unmodified, whatever reading set.
    doc->SetModifiedFlag(false);
    return doc;
}

} // namespace norvane
