/*
 * Builds synthetic documents for the benchmarks. GenerateDiagram lays a grid of entities, each
 * with three attributes, and chains neighbours by relationships. GenerateDesign adds three named
 * attributes per entity, links entities into subtype chains of five, and picks relationship ends
 * and kinds from a fixed-seed pseudo-random sequence, so equal counts give an equal document. Each
 * function hands the finished document to its caller as owner.
 */
#include "GeneratedDiagram.h"

#include "document/DiagramEdits.h"
#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Relationship.h"

namespace norvane::bench {

std::unique_ptr<NorvaneDoc> GenerateDiagram(int items)
{
    auto doc = std::make_unique<NorvaneDoc>();
    DiagramEdits edits(*doc);
    // Each entity brings three attributes and one relationship: five items.
    const int entities = std::max(1, items / 5);
    Entity *previous = nullptr;
    for (int i = 0; i < entities; ++i) {
        auto *e = doc->Add(std::make_unique<Entity>(doc.get()));
        // MoveItem takes an offset, so the current position is subtracted to reach an absolute
        // spot: rows of a hundred, 150 apart across and 120 down. Entity 205 lands at 750, 240.
        edits.MoveItem(*e, (i % 100) * 150 - e->X(), (i / 100) * 120 - e->Y());
        edits.SetText(*e, "Entity comment");
        for (int a = 0; a < 3; ++a) {
            auto *attribute = doc->Add(std::make_unique<Attribute>(e));
            attribute->SetPrimaryKey(a == 0);
            attribute->SetDataType(9);
            edits.SetLength(*attribute, "40");
            edits.SetAttributeOwner(*attribute, *e);
        }
        // The first entity has no predecessor, so entities minus one relationships are made.
        if (previous) {
            auto *r = doc->Add(std::make_unique<Relationship>(doc.get()));
            r->SetEnd1(previous);
            r->SetEnd2(e);
            r->SetCardinality(1, Cardinality::One);
            r->SetCardinality(2, Cardinality::Many);
            edits.MoveItem(*r, e->X() - 30 - r->X(), e->Y() + 20 - r->Y());
            // Only i of 10, 20 and so on qualify, since i 0 never reaches here.
            if (i % 10 == 0) {
                auto *attribute = doc->Add(std::make_unique<Attribute>(r));
                DiagramEdits(*doc).SetAttributeOwner(*attribute, *r);
            }
        }
        previous = e;
    }
    return doc;
}

std::unique_ptr<NorvaneDoc> GenerateDesign(int entityCount, int relationshipCount)
{
    auto doc = std::make_unique<NorvaneDoc>();
    DiagramEdits edits(*doc);
    std::vector<Entity *> entities;
    for (int i = 0; i < entityCount; ++i) {
        auto *e = doc->Add(std::make_unique<Entity>(doc.get()));
        edits.SetName(*e, "E" + std::to_string(i));
        if (i % 10 == 9)
            e->SetKind(EntityKind::Weak);
        const char *names[] = {"Id", "Name", "ParentId"};
        for (int a = 0; a < 3; ++a) {
            auto *attribute = doc->Add(std::make_unique<Attribute>(e));
            edits.SetName(*attribute, a == 0 ? "Id" + std::to_string(i) : names[a]);
            attribute->SetPrimaryKey(a == 0);
            attribute->SetDataType(1);
            edits.SetAttributeOwner(*attribute, *e);
        }
        // Chains of five: each a subtype of the one before.
        if (i % 5 != 0) {
            // back() is the entity made just before; i 0 starts the first chain, so the vector is
            // never empty here.
            Entity *super = entities.back();
            super->SetSupertype(true);
            super->AdoptSubtype(e);
        }
        entities.push_back(e);
    }
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // Keeps the 24 bits above the lowest eight of the new seed.
        return (seed >> 8) & 0xFFFFFFu;
    };
    for (int i = 0; i < relationshipCount; ++i) {
        auto *r = doc->Add(std::make_unique<Relationship>(doc.get()));
        // Both ends are drawn independently, so one relationship may join an entity to itself.
        r->SetEnd1(entities[next() % entities.size()]);
        r->SetEnd2(entities[next() % entities.size()]);
        r->SetCardinality(1, static_cast<Cardinality>(next() % 3));
        r->SetParticipation(1, static_cast<Participation>(next() % 3));
        r->SetCardinality(2, static_cast<Cardinality>(next() % 3));
        r->SetParticipation(2, static_cast<Participation>(next() % 3));
        r->SetKind(next() % 4 == 0 ? RelationshipKind::Identifying : RelationshipKind::Regular);
    }
    return doc;
}

} // namespace norvane::bench
