/*
 * Checks an ER diagram and collects its findings in two lists: consistency errors, codes 100 to
 * 107, and completeness errors, codes 200 to 204. Each of CheckConsistency and CheckCompleteness
 * first clears its own list and then runs its checks in a fixed order, so the messages come out
 * grouped by rule. Running a check again replaces its earlier results. The checks read the
 * document's entities, relationships and objects and never change them. The supertype checks build
 * a SupertypeGraph over the entity list and work on its indices.
 */
#include "DiagramChecker.h"

#include "SupertypeGraph.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Relationship.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace norvane {

namespace {

bool IsWeak(const Entity *e)
{
    return e && e->Kind() == EntityKind::Weak;
}
bool IsRegular(const Entity *e)
{
    return e && e->Kind() == EntityKind::Regular;
}
bool IsIdentifying(const Relationship *r)
{
    // Expects a non-null relationship, unlike IsWeak and IsRegular, which accept null.
    return r->Kind() == RelationshipKind::Identifying;
}

bool HasOwnKey(const Entity &e)
{
    // Only the entity's own attributes count; a key inherited from a supertype does not.
    for (const Attribute *a : e.Attributes()) {
        if (a->IsPrimaryKey())
            return true;
    }
    return false;
}

// An entity's clashes with its ancestors are reported once per path to the ancestor (a clash
// reached along both sides of a diamond twice), as long as that makes at most this many messages
// for the entity. Stacked diamonds double the paths with every level, so past this bound the
// ancestors are examined once each, as on a cycle: every clash is still reported, only its
// repeats are left out.
constexpr uint64_t MaxMessagesAlongPaths = 1000;

} // namespace

DiagramChecker::DiagramChecker(const NorvaneDoc &doc)
    : doc_(doc)
{}

void DiagramChecker::RunAllChecks()
{
    CheckConsistency();
    CheckCompleteness();
}

void DiagramChecker::AddConsistencyError(int32_t code, std::string text)
{
    consistencyErrors.push_back({code, std::move(text)});
}

void DiagramChecker::AddCompletenessError(int32_t code, std::string text)
{
    completenessErrors.push_back({code, std::move(text)});
}

void DiagramChecker::CheckConsistency()
{
    consistencyErrors.clear();
    CheckDuplicateEntityNames();
    CheckDuplicateAttributeNames();
    CheckInheritedAttributeNames();
    CheckRelationshipEnds();
    CheckWeakEntitiesIdentified();
    CheckIdentifyingHasWeakEntity();
    CheckOwnerCardinality();
    CheckRedundantForeignKeys();
}

void DiagramChecker::CheckCompleteness()
{
    completenessErrors.clear();
    CheckPrimaryKeys();
    CheckNames();
    CheckCardinalities();
    CheckEntitiesInvolved();
    CheckHierarchiesInvolved();
}

void DiagramChecker::CheckDuplicateEntityNames()
{
    std::unordered_set<std::string_view> names;
    for (const Entity *e : doc_.GetEntities()) {
        // The set holds views into names owned by the document. The first entity with a name
        // passes and each later one is reported, so three entities named "A" give two messages.
        if (!names.insert(e->Name()).second) {
            AddConsistencyError(100,
                                "Duplicate entity name '" + e->Name()
                                    + "'. Entity names must be unique among all entitys.");
        }
    }
}

void DiagramChecker::CheckDuplicateAttributeNames()
{
    for (const Entity *e : doc_.GetEntities()) {
        // A fresh set for each owner: the same attribute name in two different entities is
        // allowed.
        std::unordered_set<std::string_view> names;
        for (const Attribute *a : e->Attributes()) {
            if (!names.insert(a->Name()).second) {
                AddConsistencyError(101,
                                    "Entity '" + e->Name() + "' contains duplicate attribute name '"
                                        + a->Name()
                                        + "'. Attribute names must be unique within entity types.");
            }
        }
    }
    for (const Relationship *r : doc_.GetRelationships()) {
        std::unordered_set<std::string_view> names;
        for (const Attribute *a : r->Attributes()) {
            if (!names.insert(a->Name()).second) {
                AddConsistencyError(
                    101,
                    "Relationship '" + r->Name() + "' contains duplicate attribute name '"
                        + a->Name() + "'. Attribute names must be unique within relationships.");
            }
        }
    }
}

void DiagramChecker::CheckInheritedAttributeNames()
{
    const auto entities = doc_.GetEntities();
    SupertypeGraph graph(entities);
    // Only an entity that is somebody's supertype can be an ancestor. An entity none of whose
    // attribute names another such entity owns cannot clash, so its ancestors need no walk:
    // that keeps long hierarchies linear where names repeat only outside them.
    std::unordered_map<std::string_view, size_t> supertypeOwners;
    // Counts, for each name, the supertypes that own it. The names set makes a supertype with a
    // repeated name count once.
    for (SupertypeGraph::Index i = 0; i < graph.Size(); ++i) {
        if (!graph.HasSubtypes(i))
            continue;
        std::unordered_set<std::string_view> names;
        for (const Attribute *a : graph.At(i).Attributes()) {
            if (names.insert(a->Name()).second)
                ++supertypeOwners[a->Name()];
        }
    }
    // Per-ancestor clash counts. They are reset to zero after each entity, so every entity starts
    // from an all-zero vector.
    std::vector<uint32_t> clashes(graph.Size(), 0);
    for (const Entity *e : entities) {
        if (e->Supertypes().empty() || e->Attributes().empty())
            continue;
        std::unordered_set<std::string_view> own;
        for (const Attribute *a : e->Attributes())
            own.insert(a->Name());
        const SupertypeGraph::Index start = graph.IndexOf(*e);
        // When the entity is a supertype itself, its own names already count once in
        // supertypeOwners. For example, if it alone owns "id" the count is 1, which is not above
        // self = 1, so the entity is skipped.
        const size_t self = graph.HasSubtypes(start) ? 1 : 0;
        if (std::none_of(own.begin(), own.end(), [&](std::string_view n) {
                const auto found = supertypeOwners.find(n);
                return found != supertypeOwners.end() && found->second > self;
            }))
            continue;
        const auto ancestors = graph.AncestorsOnce(start);
        std::vector<SupertypeGraph::Index> visits;
        // clashes[s] counts how many of ancestor s's attribute names the entity repeats; only
        // ancestors with at least one clash are visited.
        for (SupertypeGraph::Index s : ancestors) {
            for (const Attribute *a : graph.At(s).Attributes())
                clashes[s] += own.contains(a->Name()) ? 1 : 0;
            if (clashes[s] > 0)
                visits.push_back(s);
        }
        // By default each clashing ancestor is reported once. Without a cycle the path-wise list
        // is tried, and it replaces the default list only when VisitsAlongEveryPath returns true.
        if (!visits.empty() && !graph.ReachesCycle(start)) {
            std::vector<SupertypeGraph::Index> alongPaths;
            if (graph.VisitsAlongEveryPath(
                    start, ancestors, clashes, MaxMessagesAlongPaths, alongPaths))
                visits = std::move(alongPaths);
        }
        // One message for each clashing attribute of each visited ancestor; an ancestor that
        // appears twice in visits gives its messages twice.
        for (SupertypeGraph::Index s : visits) {
            const Entity &super = graph.At(s);
            for (const Attribute *a : super.Attributes()) {
                if (own.contains(a->Name())) {
                    AddConsistencyError(102,
                                        "Entity '" + e->Name() + "' contains attribute '"
                                            + a->Name()
                                            + "' with same name as an inherited attribute from "
                                              "entity '"
                                            + super.Name());
                }
            }
        }
        // Resets only the entries this entity touched, which keeps the reset proportional to its
        // ancestors.
        for (SupertypeGraph::Index s : ancestors)
            clashes[s] = 0;
    }
}

void DiagramChecker::CheckRelationshipEnds()
{
    for (const Relationship *r : doc_.GetRelationships()) {
        // A relationship with either end missing is reported once.
        if (!r->End1().entity || !r->End2().entity) {
            AddConsistencyError(103,
                                "Relationship '" + r->Name()
                                    + "' does not have two entities. All relationships must "
                                      "connect two entity types (not necessarily distinct).");
        }
    }
}

void DiagramChecker::CheckWeakEntitiesIdentified()
{
    for (const Entity *e : doc_.GetEntities()) {
        if (!IsWeak(e))
            continue;
        if (std::none_of(e->Relationships().begin(), e->Relationships().end(), IsIdentifying)) {
            AddConsistencyError(104,
                                "Entity '" + e->Name()
                                    + "' cannot be a weak entity without at least one "
                                      "identifying relationship.");
        }
    }
}

void DiagramChecker::CheckIdentifyingHasWeakEntity()
{
    for (const Relationship *r : doc_.GetRelationships()) {
        // IsWeak accepts null, so a missing end counts as not weak.
        if (IsIdentifying(r) && !IsWeak(r->End1().entity) && !IsWeak(r->End2().entity)) {
            AddConsistencyError(105,
                                "The '" + r->Name()
                                    + "' relationship is identifying but neither participating "
                                      "entity is weak.");
        }
    }
}

void DiagramChecker::CheckOwnerCardinality()
{
    auto isOneMandatory = [](const RelationshipEnd &end) {
        return end.cardinality == static_cast<int32_t>(Cardinality::One)
               && end.participation == static_cast<int32_t>(Participation::Mandatory);
    };
    for (const Relationship *r : doc_.GetRelationships()) {
        // Relationships that are not identifying, or that lack an end, are left to the other
        // checks.
        if (!IsIdentifying(r) || !r->End1().entity || !r->End2().entity)
            continue;
        const RelationshipEnd *owner = nullptr;
        // Only a regular end paired with a weak end names an owner; two weak ends or two regular
        // ends are not checked.
        if (IsRegular(r->End1().entity) && IsWeak(r->End2().entity))
            owner = &r->End1();
        else if (IsRegular(r->End2().entity) && IsWeak(r->End1().entity))
            owner = &r->End2();
        // The owner's end must be cardinality One with Mandatory participation, that is (1, 1).
        if (owner && !isOneMandatory(*owner)) {
            AddConsistencyError(106,
                                "The cardinality of the '" + r->Name() + "' relationship near '"
                                    + owner->entity->Name() + "' should be (1, 1).");
        }
    }
}

void DiagramChecker::CheckRedundantForeignKeys()
{
    constexpr auto one = static_cast<int32_t>(Cardinality::One);
    constexpr auto many = static_cast<int32_t>(Cardinality::Many);
    for (const Entity *e : doc_.GetEntities()) {
        for (const Relationship *r : e->Relationships()) {
            const Entity *other = nullptr;
            bool qualifies = false;
            // For a relationship from e to itself the first branch is taken. A relationship in e's
            // list that has neither end on e leaves qualifies false and is skipped.
            if (r->End1().entity == e) {
                other = r->End2().entity;
                // Qualifies when e sits on the many side and the other entity on the one side, the
                // side whose key e would carry.
                qualifies = r->End1().cardinality == many && r->End2().cardinality == one;
            } else if (r->End2().entity == e) {
                other = r->End1().entity;
                qualifies = r->End2().cardinality == many && r->End1().cardinality == one;
            }
            if (!qualifies || !other)
                continue;
            for (const Attribute *key : other->Attributes()) {
                if (!key->IsPrimaryKey())
                    continue;
                for (const Attribute *a : e->Attributes()) {
                    // An attribute is redundant only when both its name and its data type code
                    // match the other entity's primary key.
                    if (a->Name() != key->Name() || a->DataTypeCode() != key->DataTypeCode())
                        continue;
                    AddConsistencyError(107,
                                        "The '" + a->Name() + "' attribute in the '" + e->Name()
                                            + "' entity type is redundant with the '" + r->Name()
                                            + "' relationship." + " Because '" + a->Name()
                                            + "' is the primary key of '" + other->Name()
                                            + "' it should not be an attribute of '" + e->Name()
                                            + "'.");
                }
            }
        }
    }
}

bool DiagramChecker::IsValidName(const std::string &name)
{
    // A name needs at least one ASCII letter or digit: "" and "__" fail, "a_" passes.
    return std::any_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

bool DiagramChecker::HasPrimaryKey(const Entity &entity) const
{
    if (HasOwnKey(entity))
        return true;
    // Only whether a key exists matters, so each ancestor needs looking at once.
    std::deque<const Entity *> queue(entity.Supertypes().begin(), entity.Supertypes().end());
    // The entity starts as seen, so a supertype cycle back to it ends the walk; null supertypes
    // are skipped.
    std::unordered_set<const Entity *> seen{&entity};
    while (!queue.empty()) {
        const Entity *ancestor = queue.front();
        queue.pop_front();
        if (!ancestor || !seen.insert(ancestor).second)
            continue;
        if (HasOwnKey(*ancestor))
            return true;
        queue.insert(queue.end(), ancestor->Supertypes().begin(), ancestor->Supertypes().end());
    }
    return false;
}

bool DiagramChecker::IsIdentifiedByOwners(const Entity &entity)
{
    const Relationship *identifying = nullptr;
    int count = 0;
    for (const Relationship *r : entity.Relationships()) {
        if (IsIdentifying(r)) {
            identifying = r;
            ++count;
        }
    }
    // No identifying relationship means the owners identify nothing.
    if (count == 0)
        return false;
    // Two or more identifying relationships are taken to identify the entity.
    if (count >= 2)
        return true;
    // With exactly one, one-to-many still needs a key of the entity's own; one-to-one is enough on
    // its own; any other form fails.
    if (identifying->IsOneToMany())
        return HasOwnKey(entity);
    return identifying->IsOneToOne();
}

void DiagramChecker::CheckPrimaryKeys()
{
    // One sweep down from the keyed entities answers every entity's HasPrimaryKey at once;
    // asking each entity in turn would walk a long chain once per link.
    const auto entities = doc_.GetEntities();
    const SupertypeGraph graph(entities);
    std::vector<bool> ownKey(graph.Size());
    for (SupertypeGraph::Index i = 0; i < graph.Size(); ++i)
        ownKey[i] = HasOwnKey(graph.At(i));
    const auto keyed = graph.ReachingMarked(ownKey);
    for (const Entity *e : entities) {
        // A weak entity that its owners identify needs no key of its own or inherited.
        if (keyed[graph.IndexOf(*e)] || (IsWeak(e) && IsIdentifiedByOwners(*e)))
            continue;
        AddCompletenessError(200, "Entity '" + e->Name() + "' does not have a primary key.");
    }
}

void DiagramChecker::CheckNames()
{
    for (const auto &item : doc_.Objects()) {
        switch (item->GetType()) {
        case ObjectType::Entity:
            if (!IsValidName(static_cast<const Entity &>(*item).Name()))
                AddCompletenessError(201, "There is an entity with an invalid name or no name");
            break;
        case ObjectType::Attribute: {
            const auto &a = static_cast<const Attribute &>(*item);
            // An attribute without an owner produces no message here, nor does one that belongs to
            // neither an entity nor a relationship.
            if (IsValidName(a.Name()) || !a.Owner())
                break;
            if (a.IsEntityAttribute()) {
                AddCompletenessError(201,
                                     "An attribute owned by entity '"
                                         + static_cast<const Entity *>(a.Owner())->Name()
                                         + "' has an invalid name or no name");
            } else if (a.IsRelationshipAttribute()) {
                AddCompletenessError(201,
                                     "An attribute owned by relationship '"
                                         + static_cast<const Relationship *>(a.Owner())->Name()
                                         + "' has an invalid name or no name");
            }
            break;
        }
        case ObjectType::Relationship: {
            const auto &r = static_cast<const Relationship &>(*item);
            if (IsValidName(r.Name()))
                break;
            auto endName = [](const RelationshipEnd &end) {
                // A missing end is shown as "[none]" in the message.
                return end.entity ? end.entity->Name() : std::string("[none]");
            };
            AddCompletenessError(201,
                                 "A relationship between entity '" + endName(r.End1()) + "' and '"
                                     + endName(r.End2()) + "' has an invalid name or no name");
            break;
        }
        default:
            break;
        }
    }
}

void DiagramChecker::CheckCardinalities()
{
    for (const Relationship *r : doc_.GetRelationships()) {
        // Zero in any of the four fields means it is unset; one message per relationship however
        // many are zero.
        if (r->End1().cardinality == 0 || r->End1().participation == 0 || r->End2().cardinality == 0
            || r->End2().participation == 0) {
            AddCompletenessError(
                202, "Relationship '" + r->Name() + "' has incomplete cardinality specification");
        }
    }
}

void DiagramChecker::CheckEntitiesInvolved()
{
    for (const Entity *e : doc_.GetEntities()) {
        // Reported only when the entity has no subtype, no supertype and no relationship at all.
        if (e->Subtypes().empty() && e->Supertypes().empty() && e->Relationships().empty()) {
            AddCompletenessError(203,
                                 "Entity '" + e->Name() + "' is not involved in any relationshps");
        }
    }
}

void DiagramChecker::CheckHierarchiesInvolved()
{
    for (const Entity *root : doc_.GetEntities()) {
        // Roots are supertypes that have no supertype themselves. A hierarchy whose every entity
        // has a supertype, as on a cycle, has no root and is not checked.
        if (!root->IsSupertype() || !root->Supertypes().empty())
            continue;
        std::vector<const Entity *> members;
        std::unordered_set<const Entity *> isMember;
        // Breadth-first over subtypes; the member set stops repeats, so diamonds and cycles below
        // the root are each visited once.
        std::deque<const Entity *> queue{root};
        while (!queue.empty()) {
            const Entity *e = queue.front();
            queue.pop_front();
            if (!isMember.insert(e).second)
                continue;
            members.push_back(e);
            for (const Entity *s : e->Subtypes()) {
                if (!isMember.contains(s))
                    queue.push_back(s);
            }
        }
        bool participates = false;
        for (const Entity *m : members) {
            for (const Relationship *x : m->Relationships()) {
                const Entity *other = nullptr;
                if (x->End1().entity == m)
                    other = x->End2().entity;
                else if (x->End2().entity == m)
                    other = x->End1().entity;
                else
                    continue;
                // Only a relationship leaving the hierarchy counts: one with a missing end, or one
                // reaching a non-member. A relationship between two members, or from a member to
                // itself, does not make the hierarchy participate.
                if (!other || !isMember.contains(other)) {
                    participates = true;
                    break;
                }
            }
            if (participates)
                break;
        }
        if (!participates) {
            AddCompletenessError(204,
                                 "Generalization hierarchy with root entity '" + root->Name()
                                     + "' does not participate in any relationships.");
        }
    }
}

} // namespace norvane
