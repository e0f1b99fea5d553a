#include "ObjectId.h"

#include <stdexcept>

namespace norvane {

namespace {
int32_t counter = 0;
}

int32_t NextObjectId()
{
    return counter;
}

int32_t TakeObjectId()
{
    if (counter == INT32_MAX)
        throw std::overflow_error("no item identifiers left");
    return counter++;
}

void RaiseNextObjectId(int32_t id)
{
    if (id < INT32_MAX && counter <= id)
        counter = id + 1;
}

void ResetNextObjectId(int32_t value)
{
    counter = value;
}

} // namespace norvane
