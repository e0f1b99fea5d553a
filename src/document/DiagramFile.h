#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace norvane {

class NorvaneDoc;

inline constexpr std::string_view FileHeader = "Norvane Document File 10001";

// Shown for every diagram file that cannot be loaded, whatever the reason.
inline constexpr std::string_view InvalidFileMessage
    = "The selected file is not a valid Norvane file or was created with\n"
      "an earlier version of this program and can not be loaded.";

// The bytes of the .erd file for doc. The document is not changed.
std::string StoreDiagram(NorvaneDoc &doc);

// A new, unmodified document read from the bytes of an .erd file; throws ArchiveError when
// the bytes are not a readable diagram.
std::unique_ptr<NorvaneDoc> LoadDiagram(std::string_view bytes);

// Whether the first bytes of a file hold the header line that LoadDiagram accepts: the header
// text and the line feed or carriage return that ends it. Lets a reader refuse a file that is
// not a diagram before reading the rest.
bool HasDiagramHeader(std::string_view firstBytes);

} // namespace norvane
