#pragma once

#include <cstddef>
#include <string>

namespace norvane {

class Attribute;
class NorvaneDoc;
class ReportText;

// The five display switches of the summary.
struct SummarySwitches
{
    bool entities = true;
    bool attributes = true;
    bool relationships = true;
    bool justifications = true;
    bool notes = true;
};

// The listing of a diagram's entities, attributes, relationships, justifications and notes.
void FillSummary(const NorvaneDoc &doc, const SummarySwitches &switches, ReportText &report);
// The numbered consistency and completeness errors of a diagram; returns how many there are.
size_t FillCheckReport(const NorvaneDoc &doc, ReportText &report);
// The numbered texts of the design justifications.
void FillJustificationText(const NorvaneDoc &doc, ReportText &report);

// "Type:" followed by the attribute's data type and its size parameters.
std::string DataTypeText(const Attribute &attribute);

} // namespace norvane
