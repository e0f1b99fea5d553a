#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace norvane {

// Removes the first entry with that identifier; a missing entry is no error.
template<typename T>
bool RemoveFirstWithId(std::vector<T *> &list, int32_t id)
{
    const auto found
        = std::find_if(list.begin(), list.end(), [id](const T *t) { return t->Id() == id; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

template<typename T>
bool ContainsId(const std::vector<T *> &list, int32_t id)
{
    return std::any_of(list.begin(), list.end(), [id](const T *t) { return t->Id() == id; });
}

} // namespace norvane
