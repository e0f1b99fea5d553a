/*
 * Records one undoable step as the difference between a document's stored file bytes before and
 * after an edit, together with the selection positions at each moment. The constructor keeps only
 * the middle part that differs, after trimming the shared prefix and suffix, plus hashes of both
 * full byte strings. Undo and Redo rebuild the other side's bytes from the current document and
 * reload them. Either one refuses when the document no longer matches the side it expects.
 */
#include "EditStep.h"

#include "DiagramFile.h"
#include "NorvaneDoc.h"
#include "model/Archive.h"

#include <algorithm>
#include <functional>

namespace norvane {

DocumentState DocumentState::Capture(NorvaneDoc &doc)
{
    return {StoreDiagram(doc), doc.SelectedPositions()};
}

EditStep::EditStep(const DocumentState &before, const DocumentState &after)
    : hashBefore_(std::hash<std::string_view>{}(before.bytes))
    , hashAfter_(std::hash<std::string_view>{}(after.bytes))
    , selectionBefore_(before.selection)
    , selectionAfter_(after.selection)
{
    const std::string_view a = before.bytes;
    const std::string_view b = after.bytes;
    const size_t limit = std::min(a.size(), b.size());
    // For example, "abXcd" and "abYYcd" share a prefix of 2 and a suffix of 2, leaving "X" and
    // "YY".
    while (prefix_ < limit && a[prefix_] == b[prefix_])
        ++prefix_;
    // The suffix is bounded by what the prefix left of the shorter string, so prefix and suffix
    // never overlap.
    while (suffix_ < limit - prefix_ && a[a.size() - 1 - suffix_] == b[b.size() - 1 - suffix_])
        ++suffix_;
    before_ = a.substr(prefix_, a.size() - prefix_ - suffix_);
    after_ = b.substr(prefix_, b.size() - prefix_ - suffix_);
}

bool EditStep::Undo(NorvaneDoc &doc) const
{
    return Apply(doc, hashAfter_, after_, before_, selectionBefore_);
}

bool EditStep::Redo(NorvaneDoc &doc) const
{
    return Apply(doc, hashBefore_, before_, after_, selectionAfter_);
}

size_t EditStep::MemoryUsed() const
{
    return sizeof(*this) + before_.capacity() + after_.capacity()
           + (selectionBefore_.capacity() + selectionAfter_.capacity()) * sizeof(size_t);
}

bool EditStep::Apply(NorvaneDoc &doc,
                     size_t expectedHash,
                     std::string_view expected,
                     std::string_view replacement,
                     const std::vector<size_t> &selection) const
{
    const std::string current = StoreDiagram(doc);
    // The size, the changed middle and a hash of the whole must all match; the prefix and suffix
    // bytes themselves are checked only through the hash.
    if (current.size() != prefix_ + expected.size() + suffix_
        || std::string_view(current).substr(prefix_, expected.size()) != expected
        || std::hash<std::string_view>{}(current) != expectedHash)
        return false;
    std::string bytes;
    bytes.reserve(prefix_ + replacement.size() + suffix_);
    bytes.append(current, 0, prefix_);
    bytes.append(replacement);
    bytes.append(current, current.size() - suffix_, suffix_);
    std::unique_ptr<NorvaneDoc> loaded;
    try {
        loaded = LoadDiagram(bytes);
    } catch (const ArchiveError &) {
        return false;
    }
    // The contents move into the existing document, so references to doc stay valid. A load that
    // throws returns earlier and leaves doc untouched.
    doc.TakeContentsOf(*loaded);
    doc.SelectPositions(selection);
    return true;
}

} // namespace norvane
