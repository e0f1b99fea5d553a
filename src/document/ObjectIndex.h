#pragma once

#include "model/ObjectType.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace norvane {

class DiagramObject;

// Finds items by identifier, and by identifier and type, the way a scan of the object list
// from its head would: the first item in list order wins.
class ObjectIndex
{
public:
    void Rebuild(const std::vector<std::unique_ptr<DiagramObject>> &objects);
    // Room for count items without rehashing, when that many are about to be appended.
    void Reserve(size_t count)
    {
        byId_.reserve(count);
        byTypedId_.reserve(count);
    }
    // For an item appended at the tail of the list.
    void Append(DiagramObject *item);

    DiagramObject *Find(int32_t id) const;
    DiagramObject *Find(ObjectType type, int32_t id) const;
    // Whether two items share an identifier: then reordering the list changes which one a
    // lookup finds, and the index must be rebuilt.
    bool HasDuplicates() const { return hasDuplicates_; }

private:
    static uint64_t TypedKey(ObjectType type, int32_t id)
    {
        return (static_cast<uint64_t>(type) << 32) | static_cast<uint32_t>(id);
    }

    std::unordered_map<int32_t, DiagramObject *> byId_;
    std::unordered_map<uint64_t, DiagramObject *> byTypedId_;
    bool hasDuplicates_ = false;
};

} // namespace norvane
