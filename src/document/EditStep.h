#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

class NorvaneDoc;

// What a document stores, and which items are selected: everything an undo brings back.
struct DocumentState
{
    std::string bytes;
    std::vector<size_t> selection;

    static DocumentState Capture(NorvaneDoc &doc);
    bool operator==(const DocumentState &) const = default;
};

// One undoable change of a document, kept as the stored bytes that differ between the state
// before and the state after (the common beginning and end are not kept), so that a nudge of
// one item costs a few bytes of memory however large the diagram is.
//
// Undo and redo rebuild the document from its stored form: exact by construction, and the
// same path as loading a file. They refuse (and change nothing) when the document no longer
// stores what the step expects, which only an edit made outside the history can cause.
class EditStep
{
public:
    EditStep(const DocumentState &before, const DocumentState &after);

    bool Undo(NorvaneDoc &doc) const;
    bool Redo(NorvaneDoc &doc) const;
    // Bytes held, for the memory bound of a long history.
    size_t MemoryUsed() const;

private:
    bool Apply(NorvaneDoc &doc,
               size_t expectedHash,
               std::string_view expected,
               std::string_view replacement,
               const std::vector<size_t> &selection) const;

    // Hashes of the whole stored states, to notice a diagram changed where the bytes agree.
    size_t hashBefore_ = 0;
    size_t hashAfter_ = 0;
    size_t prefix_ = 0;
    size_t suffix_ = 0;
    std::string before_;
    std::string after_;
    std::vector<size_t> selectionBefore_;
    std::vector<size_t> selectionAfter_;
};

} // namespace norvane
