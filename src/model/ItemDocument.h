#pragma once

#include <cstdint>

namespace norvane {

class DiagramObject;
class Entity;
class Attribute;

// What an item needs of the document that owns it: the modified flag, the counters behind
// default names, lookups by identifier and the identity of the justification label.
class ItemDocument
{
public:
    virtual ~ItemDocument() = default;

    virtual void SetModifiedFlag(bool modified) = 0;

    // Each raises its counter by one and returns the new value.
    virtual int32_t NextEntityNumber() = 0;
    virtual int32_t NextRelationshipNumber() = 0;
    virtual int32_t NextLabelNumber() = 0;
    virtual int32_t NextJustificationNumber() = 0;

    // The first item in list order with that identifier (and type), or null.
    virtual DiagramObject *FindObject(int32_t id) const = 0;
    virtual Entity *FindEntity(int32_t id) const = 0;
    virtual Attribute *FindAttribute(int32_t id) const = 0;

    virtual int32_t JustificationLabelId() const = 0;
    // Whether an item other than `except` stands exactly at (x, y).
    virtual bool HasItemAt(int32_t x, int32_t y, const DiagramObject *except) const = 0;
};

} // namespace norvane
