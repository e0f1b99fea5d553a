#pragma once

#include <cstdint>
#include <unordered_map>

namespace norvane {

class DiagramObject;

// The items of one paste by the identifiers they carried in the payload; references between
// pasted items are resolved through it. The first item read with an identifier keeps it.
class PasteMap
{
public:
    void Add(int32_t storedId, DiagramObject *item) { items_.emplace(storedId, item); }
    DiagramObject *Find(int32_t storedId) const
    {
        const auto found = items_.find(storedId);
        return found == items_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<int32_t, DiagramObject *> items_;
};

} // namespace norvane
