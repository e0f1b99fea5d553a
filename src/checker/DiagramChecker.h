#pragma once

#include "CheckMessage.h"

#include <string>
#include <vector>

namespace norvane {

class Entity;
class NorvaneDoc;

// Checks a diagram against the rules of ER modelling. Consistency errors say where the diagram
// contradicts a rule; completeness errors say what the design still lacks. Only reads the
// document.
class DiagramChecker
{
public:
    explicit DiagramChecker(const NorvaneDoc &doc);

    void RunAllChecks();
    void CheckConsistency();
    void CheckCompleteness();

    const std::vector<CheckMessage> &ConsistencyErrors() const { return consistencyErrors; }
    const std::vector<CheckMessage> &CompletenessErrors() const { return completenessErrors; }

    static bool IsValidName(const std::string &name);
    bool HasPrimaryKey(const Entity &entity) const;
    static bool IsIdentifiedByOwners(const Entity &entity);

private:
    void AddConsistencyError(int32_t code, std::string text);
    void AddCompletenessError(int32_t code, std::string text);

    void CheckDuplicateEntityNames();
    void CheckDuplicateAttributeNames();
    void CheckInheritedAttributeNames();
    void CheckRelationshipEnds();
    void CheckWeakEntitiesIdentified();
    void CheckIdentifyingHasWeakEntity();
    void CheckOwnerCardinality();
    void CheckRedundantForeignKeys();

    void CheckPrimaryKeys();
    void CheckNames();
    void CheckCardinalities();
    void CheckEntitiesInvolved();
    void CheckHierarchiesInvolved();

    const NorvaneDoc &doc_;
    std::vector<CheckMessage> consistencyErrors;
    std::vector<CheckMessage> completenessErrors;
};

} // namespace norvane
