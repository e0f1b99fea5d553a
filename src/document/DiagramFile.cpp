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

std::unique_ptr<NorvaneDoc> LoadDiagram(std::string_view bytes)
{
    auto doc = std::make_unique<NorvaneDoc>();
    Archive ar(bytes);
    doc->Serialize(ar);
    doc->SetModifiedFlag(false);
    return doc;
}

} // namespace norvane
