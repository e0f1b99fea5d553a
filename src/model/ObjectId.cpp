/*
 * Keeps the single process-wide identifier counter. TakeObjectId hands out values and advances it,
 * and RaiseNextObjectId lifts it past identifiers read back.
 */
#include "ObjectId.h"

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
        return counter;
    return counter++;
}

void RaiseNextObjectId(int32_t id)
{
    if (counter <= id)
        counter = id == INT32_MAX ? id : id + 1;
}

void ResetNextObjectId(int32_t value)
{
    counter = value;
}

} // namespace norvane
