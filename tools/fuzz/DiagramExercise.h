#pragma once

#include <string>
#include <string_view>

namespace norvane {
class NorvaneDoc;
}

// What the fuzz targets (and the test that replays their findings) ask of a loaded diagram.
// Each check returns an empty string when all is well, otherwise what went wrong.
namespace norvane::fuzz {

// Whether loading kept every record of bytes as an item, in file order: every record but the
// justification label, which goes when the file holds no design justification.
std::string LostRecords(std::string_view bytes, const NorvaneDoc &doc);

// Whether every item that an item points at is an item of the document of the expected type,
// and every relationship end is listed by its entity and the other way round.
std::string BrokenReferences(const NorvaneDoc &doc);

// Stores the document, loads the bytes and stores again: the two must be equal.
std::string UnstableStore(NorvaneDoc &doc);

// Deletes every other item by identifier, then selects all and deletes: the references stay
// sound throughout and the document ends up empty.
std::string DeletionFaults(NorvaneDoc &doc);

// Whether every position and size that storing would write lies within the coordinate limit,
// so that what is stored loads back unchanged.
std::string OffThePlane(const NorvaneDoc &doc);

// Writes every item's clipboard record and reads it back, which must take exactly the size the
// item claims; then moves everything, stretches every note and moves every hierarchy bar as far
// as the edit operations let them go. Every position stays on the plane and every reference
// sound.
std::string EditFaults(NorvaneDoc &doc);

// Runs everything that reads a diagram: the checker, the three reports, drawing (twice, as the
// canvas does), the framing of a picture of the whole diagram, which must cover every item,
// and for a diagram of ordinary size drawing once more as printing does.
std::string UseFaults(NorvaneDoc &doc);

} // namespace norvane::fuzz
