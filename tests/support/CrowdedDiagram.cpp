/*
 * Builds a large diagram that is the same on every run: 240 entities on a 20-column grid, 300
 * relationships, one supertype with ten subtypes, and six notes. Entity kinds, attributes,
 * selection and subtype chains follow from the loop index. The relationships' ends, offsets,
 * cardinalities and participations come from a small linear congruential generator with a fixed
 * seed. The order of next() calls therefore fixes every later value, and adding or removing one
 * call changes the whole diagram. The returned document owns all the items.
 */
#include "CrowdedDiagram.h"

#include "DiagramBuilder.h"
#include "document/DiagramEdits.h"
#include "model/Label.h"

#include <string>
#include <vector>

namespace norvane::test {

std::unique_ptr<NorvaneDoc> CrowdedDiagram()
{
    auto doc = std::make_unique<NorvaneDoc>();
    DiagramBuilder b(*doc);
    DiagramEdits edits(*doc);
    std::vector<Entity *> entities;
    for (int i = 0; i < 240; ++i) {
        // Every ninth entity from index 4 is weak: 4, 13, 22 and so on.
        Entity *e = b.AddEntity("E" + std::to_string(i),
                                i % 9 == 4 ? EntityKind::Weak : EntityKind::Regular);
        // Column i % 20 at 130 apart and row i / 20 at 150 apart, so E239 lands at (1570, 950).
        e->Move(-900 + (i % 20) * 130, -700 + (i / 20) * 150);
        // Gives 0 to 3 attributes by i % 4, with the first one as key.
        for (int a = 0; a < i % 4; ++a)
            b.AddAttribute(e, "Attr" + std::to_string(a), a == 0);
        e->SetSelected(i % 11 == 0);
        // Each entity whose index is not a multiple of 6 becomes a subtype of the previous one,
        // forming chains of six. Index 0 is a multiple of 6, so back() is never called on an empty
        // vector.
        if (i % 6 != 0)
            DiagramBuilder::AddSubtype(entities.back(), e);
        entities.push_back(e);
    }
    uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Returns bits 8 to 23 of the new seed, a value from 0 to 65535.
        return (seed >> 8) & 0xFFFFu;
    };
    for (int i = 0; i < 300; ++i) {
        Entity *e1 = entities[next() % entities.size()];
        Entity *e2 = entities[next() % entities.size()];
        Relationship *r = b.AddRelationship("R" + std::to_string(i),
                                            e1,
                                            e2,
                                            i % 3 == 0 ? RelationshipKind::Identifying
                                                       : RelationshipKind::Regular);
        // New items stand at the origin.
        r->Move((e1->X() + e2->X()) / 2 + 45 + static_cast<int32_t>(next() % 40),
                (e1->Y() + e2->Y()) / 2 + 20);
        // Casts next() % 3, which is 0, 1 or 2, to each enum.
        DiagramBuilder::SetEnd(
            r, 1, static_cast<Cardinality>(next() % 3), static_cast<Participation>(next() % 3));
        DiagramBuilder::SetEnd(
            r, 2, static_cast<Cardinality>(next() % 3), static_cast<Participation>(next() % 3));
        // Every tenth relationship gets a "Since" attribute placed up and to the right of it.
        if (i % 10 == 0) {
            Attribute *a = b.AddAttribute(r, "Since");
            a->Move(r->X() + 30, r->Y() - 35);
        }
        // Every thirteenth relationship has end 1 attached to the top of e1 at a set point, and
        // that end is marked fixed.
        if (i % 13 == 0) {
            r->SetAttachPoint(1, {e1->X() + 40, e1->Y() - 15}, AttachSide::Top);
            edits.SetEndFixed(*r, 1, true);
        }
        r->SetSelected(i % 7 == 0);
    }
    // A supertype with more subtypes than an item's ink keeps apart.
    Entity *super = b.AddEntity("Super");
    // The ten subtypes stand in a row at y = 420, from x = 20 to x = 650.
    super->Move(200, 250);
    for (int i = 0; i < 10; ++i) {
        Entity *sub = b.AddEntity("S" + std::to_string(i));
        sub->Move(20 + i * 70, 420);
        DiagramBuilder::AddSubtype(super, sub);
    }
    for (int i = 0; i < 6; ++i) {
        // Six notes with the same wrapping text, placed diagonally from (-300, 100) in steps of
        // (350, 90).
        Label *note = doc->Add(std::make_unique<Label>(doc.get()));
        edits.SetText(*note, "A note that wraps over several lines of the box");
        note->Move(-300 + i * 350, 100 + i * 90);
    }
    return doc;
}

} // namespace norvane::test
