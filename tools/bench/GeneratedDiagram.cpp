#include "GeneratedDiagram.h"

#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Relationship.h"

namespace norvane::bench {

std::unique_ptr<NorvaneDoc> GenerateDiagram(int items)
{
    auto doc = std::make_unique<NorvaneDoc>();
    // Each entity brings three attributes and one relationship: five items.
    const int entities = std::max(1, items / 5);
    Entity *previous = nullptr;
    for (int i = 0; i < entities; ++i) {
        auto *e = doc->Add(std::make_unique<Entity>(doc.get()));
        e->x = (i % 100) * 150;
        e->y = (i / 100) * 120;
        e->text = "Entity comment";
        for (int a = 0; a < 3; ++a) {
            auto *attribute = doc->Add(std::make_unique<Attribute>(e));
            attribute->isPrimaryKey = a == 0;
            attribute->dataType = 9;
            attribute->length = "40";
            e->attributes.push_back(attribute);
        }
        if (previous) {
            auto *r = doc->Add(std::make_unique<Relationship>(doc.get()));
            r->SetEnd1(previous);
            r->SetEnd2(e);
            r->end1.cardinality = 1;
            r->end2.cardinality = 2;
            r->x = e->x - 30;
            r->y = e->y + 20;
            if (i % 10 == 0) {
                auto *attribute = doc->Add(std::make_unique<Attribute>(r));
                r->attributes.push_back(attribute);
            }
        }
        previous = e;
    }
    return doc;
}

} // namespace norvane::bench
