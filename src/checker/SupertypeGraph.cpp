/*
 * Builds a numbered copy of the supertype links of a list of entities, and uses it to answer walks
 * over an entity's ancestors. The constructor numbers the entities, stores their links as indices,
 * marks which entities have subtypes, and peels the graph to find which entities reach a cycle.
 * AncestorsOnce and VisitsAlongEveryPath share member scratch vectors sized to the graph, and each
 * call restores the entries it touched, so two walks must not run at once. VisitsAlongEveryPath
 * takes the result of AncestorsOnce for the same start, and needs a start for which ReachesCycle
 * is false.
 */
#include "SupertypeGraph.h"

#include "model/Entity.h"

#include <algorithm>
#include <deque>

namespace norvane {

SupertypeGraph::SupertypeGraph(const std::vector<Entity *> &entities)
{
    for (const Entity *e : entities)
        Number(e);
    // Numbering a supertype may append it, and the loop then reaches its links too.
    for (Index i = 0; i < entities_.size(); ++i) {
        // Links are gathered in a local vector and stored afterwards, because Number may append to
        // supertypes_ and reallocate it under a reference held into it.
        std::vector<Index> links;
        for (const Entity *s : entities_[i]->Supertypes()) {
            if (s)
                links.push_back(Number(s));
        }
        supertypes_[i] = std::move(links);
    }
    // Duplicate links in one entity's list are kept; the peeling and the path counts below count
    // each copy.
    hasSubtypes_.assign(Size(), false);
    for (const auto &links : supertypes_) {
        for (Index s : links)
            hasSubtypes_[s] = true;
    }
    seen_.assign(Size(), false);
    pendingSubtypes_.assign(Size(), 0);
    paths_.assign(Size(), 0);
    useful_.assign(Size(), false);
    FindCycles();
}

SupertypeGraph::Index SupertypeGraph::Number(const Entity *entity)
{
    const auto [it, added] = index_.try_emplace(entity, static_cast<Index>(entities_.size()));
    if (added) {
        entities_.push_back(entity);
        supertypes_.emplace_back();
    }
    return it->second;
}

void SupertypeGraph::FindCycles()
{
    // Peel off entities whose supertypes are all peeled, starting at the tops of the
    // hierarchies; what can never be peeled reaches a cycle.
    std::vector<std::vector<Index>> subtypes(Size());
    std::vector<size_t> remaining(Size());
    std::vector<Index> peeled;
    for (Index i = 0; i < Size(); ++i) {
        remaining[i] = supertypes_[i].size();
        for (Index s : supertypes_[i])
            subtypes[s].push_back(i);
        if (remaining[i] == 0)
            peeled.push_back(i);
    }
    // peeled grows while it is read, so it works as a queue. Example: links B to A, A to B and C
    // to A leave every count at one, so nothing is peeled and all three reach a cycle.
    for (size_t k = 0; k < peeled.size(); ++k) {
        for (Index sub : subtypes[peeled[k]]) {
            if (--remaining[sub] == 0)
                peeled.push_back(sub);
        }
    }
    reachesCycle_.assign(Size(), true);
    for (Index i : peeled)
        reachesCycle_[i] = false;
}

std::vector<SupertypeGraph::Index> SupertypeGraph::AncestorsOnce(Index start)
{
    std::vector<Index> order;
    // Marking start as seen stops a cycle that leads back to it from adding it to order. Example:
    // with links A to B, A to C, B to D and C to D, starting at A gives B, C, D, with D added
    // once.
    seen_[start] = true;
    auto reach = [&](Index from) {
        for (Index s : supertypes_[from]) {
            if (!seen_[s]) {
                seen_[s] = true;
                order.push_back(s);
            }
        }
    };
    reach(start);
    for (size_t k = 0; k < order.size(); ++k)
        reach(order[k]);
    // Only the entries touched here are reset, so the cost stays with the size of the ancestry and
    // not the whole graph.
    seen_[start] = false;
    for (Index i : order)
        seen_[i] = false;
    return order;
}

std::vector<bool> SupertypeGraph::ReachingMarked(const std::vector<bool> &marked) const
{
    std::vector<std::vector<Index>> subtypes(Size());
    for (Index i = 0; i < Size(); ++i) {
        for (Index s : supertypes_[i])
            subtypes[s].push_back(i);
    }
    // Copying and then resizing pads a shorter marked with false and drops entries beyond Size().
    // The marks then spread down to subtypes, breadth first.
    std::vector<bool> reaching(marked.begin(), marked.end());
    reaching.resize(Size(), false);
    std::vector<Index> queue;
    for (Index i = 0; i < Size(); ++i) {
        if (reaching[i])
            queue.push_back(i);
    }
    for (size_t k = 0; k < queue.size(); ++k) {
        for (Index sub : subtypes[queue[k]]) {
            if (!reaching[sub]) {
                reaching[sub] = true;
                queue.push_back(sub);
            }
        }
    }
    return reaching;
}

bool SupertypeGraph::VisitsAlongEveryPath(Index start,
                                          const std::vector<Index> &ancestors,
                                          const std::vector<uint32_t> &weight,
                                          uint64_t limit,
                                          std::vector<Index> &visits)
{
    // Subtypes before supertypes: an ancestor is placed once every link into it is counted.
    for (Index s : supertypes_[start])
        ++pendingSubtypes_[s];
    // After this, each supertype's counter holds its links from start and from the ancestors, so
    // it reaches zero only once all of its subtypes in the ancestry are placed.
    for (Index a : ancestors) {
        for (Index s : supertypes_[a])
            ++pendingSubtypes_[s];
    }
    std::vector<Index> order{start};
    for (size_t k = 0; k < order.size(); ++k) {
        for (Index s : supertypes_[order[k]]) {
            if (--pendingSubtypes_[s] == 0)
                order.push_back(s);
        }
    }

    // Paths from start, counted with saturation so that a lattice of diamonds cannot overflow.
    const uint64_t cap = limit + 1;
    // Each entity's count is the sum of its subtypes' counts. Example: the diamond A to B, A to C,
    // B to D and C to D, starting at A, gives B 1, C 1 and D 2.
    paths_[start] = 1;
    for (Index v : order) {
        for (Index s : supertypes_[v])
            paths_[s] = std::min(cap, paths_[s] + paths_[v]);
    }
    uint64_t total = 0;
    for (Index a : ancestors) {
        if (weight[a] == 0)
            continue;
        // Dividing first avoids overflow. Example: limit 10 gives cap 11; 4 paths at weight 3,
        // against 11/3 = 3, saturate to 11, so total exceeds limit.
        const uint64_t weighted = paths_[a] > cap / weight[a] ? cap : paths_[a] * weight[a];
        total = std::min(cap, total + weighted);
    }
    // order lacks an ancestor that was never placed, which happens when the ancestry holds a
    // cycle.
    const bool within = order.size() == ancestors.size() + 1 && total <= limit;

    if (within) {
        // Only ancestors that lead to a visit are worth walking through.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const auto &up = supertypes_[*it];
            useful_[*it] = weight[*it] > 0 || std::any_of(up.begin(), up.end(), [&](Index s) {
                               return useful_[s];
                           });
        }
        // The queue is not deduplicated, so an entity reached by two paths is queued twice, giving
        // one visit per path. In the diamond with weight 1 only at D, visits gets D twice.
        std::deque<Index> queue;
        auto follow = [&](Index from) {
            for (Index s : supertypes_[from]) {
                if (useful_[s])
                    queue.push_back(s);
            }
        };
        follow(start);
        while (!queue.empty()) {
            const Index v = queue.front();
            queue.pop_front();
            if (weight[v] > 0)
                visits.push_back(v);
            follow(v);
        }
    }

    // This runs whether or not the walk is within the limit, so the next call starts from zeroed
    // scratch.
    auto clear = [&](Index v) {
        paths_[v] = 0;
        useful_[v] = false;
        pendingSubtypes_[v] = 0;
    };
    clear(start);
    std::for_each(ancestors.begin(), ancestors.end(), clear);
    return within;
}

} // namespace norvane
