#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace norvane {

class Entity;

// The supertype links of a diagram's entities, numbered, for walks over ancestors that stay
// linear in the size of the diagram however many paths join an entity to its ancestors. Links
// may form cycles (the entity editor can close one).
class SupertypeGraph
{
public:
    using Index = uint32_t;

    // Numbers the entities in list order, then any ancestor the list lacks.
    explicit SupertypeGraph(const std::vector<Entity *> &entities);

    size_t Size() const { return entities_.size(); }
    const Entity &At(Index i) const { return *entities_[i]; }
    Index IndexOf(const Entity &entity) const { return index_.at(&entity); }
    const std::vector<Index> &Supertypes(Index i) const { return supertypes_[i]; }

    // True when some entity is a direct subtype of this one.
    bool HasSubtypes(Index i) const { return hasSubtypes_[i]; }
    // True when a cycle of supertype links can be reached from the entity.
    bool ReachesCycle(Index i) const { return reachesCycle_[i]; }

    // The ancestors of the entity, breadth first with supertypes in list order, each once; the
    // entity itself is left out even when it lies on a cycle.
    std::vector<Index> AncestorsOnce(Index start);

    // Which entities have a marked entity among themselves and their ancestors.
    std::vector<bool> ReachingMarked(const std::vector<bool> &marked) const;

    // The visits to ancestors of positive weight that a breadth-first walk would make if it
    // followed every path from start, one visit per path, in the walk's order. Returns false and
    // leaves visits untouched when the paths, each counted with its last entity's weight, come
    // to more than limit. ancestors is AncestorsOnce(start); start must reach no cycle. Costs
    // the size of the ancestry plus the visits times the ancestors that lead to them.
    bool VisitsAlongEveryPath(Index start,
                              const std::vector<Index> &ancestors,
                              const std::vector<uint32_t> &weight,
                              uint64_t limit,
                              std::vector<Index> &visits);

private:
    Index Number(const Entity *entity);
    void FindCycles();

    std::vector<const Entity *> entities_;
    std::unordered_map<const Entity *, Index> index_;
    std::vector<std::vector<Index>> supertypes_;
    std::vector<bool> hasSubtypes_;
    std::vector<bool> reachesCycle_;

    // Scratch space of the walks, indexed by entity, left cleared after each walk.
    std::vector<bool> seen_;
    std::vector<uint32_t> pendingSubtypes_;
    std::vector<uint64_t> paths_;
    std::vector<bool> useful_;
};

} // namespace norvane
