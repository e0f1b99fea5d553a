#pragma once

#include "document/NorvaneDoc.h"
#include "model/VisibleArea.h"

namespace norvane::test {

// A view that shows a fixed part of a document.
class FixedArea : public VisibleArea
{
public:
    FixedArea(const NorvaneDoc &doc, Rect area)
        : doc_(doc)
        , area_(area)
    {}
    Rect VisibleDiagramRect() const override { return area_; }
    const ItemDocument &Document() const override { return doc_; }

private:
    const NorvaneDoc &doc_;
    Rect area_;
};

} // namespace norvane::test
