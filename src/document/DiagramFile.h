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

} // namespace norvane
