/*
 * Looks up items through two hash maps, one keyed by identifier and one by type and identifier
 * together. Append uses emplace, which leaves an existing entry in place, so the first item
 * appended keeps the key. Rebuild appends the list from its head, which gives the same result as
 * scanning the list.
 */
#include "ObjectIndex.h"

#include "model/DiagramObject.h"

namespace norvane {

void ObjectIndex::Rebuild(const std::vector<std::unique_ptr<DiagramObject>> &objects)
{
    byId_.clear();
    byTypedId_.clear();
    hasDuplicates_ = false;
    byId_.reserve(objects.size());
    byTypedId_.reserve(objects.size());
    for (const auto &item : objects)
        Append(item.get());
}

void ObjectIndex::Append(DiagramObject *item)
{
    if (!byId_.emplace(item->Id(), item).second)
        hasDuplicates_ = true;
    // The type sits in the upper 32 bits and the identifier's bits in the lower ones. A repeat
    // here is always a repeat in byId_ as well, so the flag is already set.
    byTypedId_.emplace(TypedKey(item->GetType(), item->Id()), item);
}

DiagramObject *ObjectIndex::Find(int32_t id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

DiagramObject *ObjectIndex::Find(ObjectType type, int32_t id) const
{
    const auto found = byTypedId_.find(TypedKey(type, id));
    return found == byTypedId_.end() ? nullptr : found->second;
}

} // namespace norvane
