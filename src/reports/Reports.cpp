/*
 * Builds the three reports into a ReportText. Each Fill function clears the report and then
 * appends pieces in a fixed order, with headings and count lines bold, everything else plain, and
 * every line ended by "\r\n". The summary walks entities, their attributes and relationships as
 * the switches allow. The check report runs a DiagramChecker and numbers its findings across both
 * lists with one shared counter, and that counter also gives the returned total.
 */
#include "Reports.h"

#include "ReportText.h"
#include "checker/DiagramChecker.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/DataType.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

#include <cstdio>

namespace norvane {

namespace {

// The left indent of every attribute block, in twips (twentieths of a point).
constexpr int AttributeIndentTwips = 350;

// An item's name line ends with its comment and exactly one blank line.
void AppendComment(ReportText &report, const std::string &comment)
{
    report.AppendPlain("\r\n");
    report.AppendPlain(comment);
    // With no comment this gives name "\r\n\r\n", the name line and then a blank line; with a
    // comment it gives the name line, the comment line and then a blank line.
    report.AppendPlain(comment.empty() ? "\r\n" : "\r\n\r\n");
}

// Every name takes its place, an empty one too: "" and B give ",B".
template<typename T>
std::string JoinNames(const std::vector<T *> &items)
{
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        // The comma goes before every name but the first, so an empty list gives an empty string
        // and there is never a trailing comma.
        if (i > 0)
            joined += ",";
        joined += items[i]->Name();
    }
    return joined;
}

// Lists each attribute with its key and null markers and its type. For a weak entity it then lists
// the primary keys borrowed from its owners through identifying relationships, and the whole block
// gets one indent.
void AppendAttributes(ReportText &report,
                      const std::vector<Attribute *> &attributes,
                      const Entity *weakEntity)
{
    // Returns with no indent recorded; a weak entity with no attributes of its own therefore lists
    // no borrowed keys either.
    if (attributes.empty())
        return;
    // Taken before the first piece so the indent starts at the block; IndentFrom takes the current
    // length as its end, so it must come last.
    const size_t blockStart = report.InsertPos();
    for (const Attribute *a : attributes) {
        report.AppendPlain(a->Name());
        report.AppendPlain(" :");
        if (a->IsPrimaryKey())
            report.AppendPlain(" [PK]");
        if (a->AllowsNull())
            report.AppendPlain(" [ALLOW NULL]");
        report.AppendPlain(" ATTRIBUTE ");
        report.AppendPlain(DataTypeText(*a));
        AppendComment(report, a->Text());
    }
    if (weakEntity) {
        for (const Relationship *x : weakEntity->Relationships()) {
            if (x->Kind() != RelationshipKind::Identifying)
                continue;
            // The owner is the far end: End2 when End1 is the weak entity, otherwise End1. A
            // relationship from the entity to itself gives the entity itself.
            const Entity *owner
                = x->End1().entity == weakEntity ? x->End2().entity : x->End1().entity;
            // An end with no entity attached adds nothing.
            if (!owner)
                continue;
            for (const Attribute *key : owner->Attributes()) {
                if (!key->IsPrimaryKey())
                    continue;
                report.AppendPlain(key->Name());
                report.AppendPlain(" :");
                report.AppendPlain(" [PK]");
                report.AppendPlain(" ATTRIBUTE (from ");
                report.AppendPlain(owner->Name());
                report.AppendPlain(") ");
                report.AppendPlain(DataTypeText(*key));
                // Borrowed keys carry no comment, so no blank line follows them, unlike the
                // entity's own attributes.
                report.AppendPlain("\r\n");
            }
        }
    }
    report.IndentFrom(blockStart, AttributeIndentTwips);
}

// Words for one end, each led by a space; for example a One and Mandatory end gives " ONE
// MANDATORY". Codes other than these four add nothing, so the result may be empty.
std::string CardinalityWords(const RelationshipEnd &end)
{
    std::string words;
    if (end.cardinality == static_cast<int32_t>(Cardinality::One))
        words += " ONE";
    else if (end.cardinality == static_cast<int32_t>(Cardinality::Many))
        words += " MANY";
    if (end.participation == static_cast<int32_t>(Participation::Optional))
        words += " OPTIONAL";
    else if (end.participation == static_cast<int32_t>(Participation::Mandatory))
        words += " MANDATORY";
    return words;
}

void AppendEntities(const NorvaneDoc &doc, const SummarySwitches &switches, ReportText &report)
{
    const auto entities = doc.GetEntities();
    // The heading appears only when there is at least one entity.
    if (!entities.empty())
        report.AppendBold("Entities\r\n");
    for (const Entity *e : entities) {
        const bool weak = e->Kind() == EntityKind::Weak;
        report.AppendPlain(e->Name());
        report.AppendPlain(weak ? " : WEAK ENTITY" : " : REGULAR ENTITY");
        if (e->IsSupertype()) {
            // A disjoint supertype is marked D and a complete one C; one that is both is marked
            // (D,C).
            const char *heading = e->IsDisjoint() && e->IsComplete() ? " SUPERTYPE(D,C) of "
                                  : e->IsDisjoint()                ? " SUPERTYPE(D) of "
                                  : e->IsComplete()                ? " SUPERTYPE(C) of "
                                                                 : " SUPERTYPE of ";
            report.AppendPlain(heading);
            report.AppendPlain(JoinNames(e->Subtypes()));
        }
        if (!e->Supertypes().empty()) {
            report.AppendPlain(" SUBTYPE of ");
            report.AppendPlain(JoinNames(e->Supertypes()));
        }
        AppendComment(report, e->Text());
        // Attributes follow the entity's comment block. Only a weak entity passes itself, so only
        // it gets borrowed keys.
        if (switches.attributes)
            AppendAttributes(report, e->Attributes(), weak ? e : nullptr);
    }
}

void AppendRelationships(const NorvaneDoc &doc, const SummarySwitches &switches, ReportText &report)
{
    const auto relationships = doc.GetRelationships();
    if (!relationships.empty())
        report.AppendBold("Relationships\r\n");
    for (const Relationship *r : relationships) {
        report.AppendPlain(r->Name());
        report.AppendPlain(" : ");
        report.AppendPlain(r->Kind() == RelationshipKind::Identifying ? "IDENTIFYING RELATIONSHIP "
                                                                      : "REGULAR RELATIONSHIP ");
        // A missing end entity drops its name and its cardinality words. With End1 missing, " to "
        // comes straight after the kind text.
        if (r->End1().entity) {
            report.AppendPlain(r->End1().entity->Name());
            report.AppendPlain(CardinalityWords(r->End1()));
        }
        if (r->End2().entity) {
            report.AppendPlain(" to ");
            report.AppendPlain(r->End2().entity->Name());
            report.AppendPlain(CardinalityWords(r->End2()));
        }
        AppendComment(report, r->Text());
        if (switches.attributes)
            AppendAttributes(report, r->Attributes(), nullptr);
    }
}

// Formats n with a printf pattern holding one %d or %3d, narrowing n to int; output beyond 31
// characters is cut off. Example: "[%3d] " with 7 gives "[  7] ".
std::string Numbered(const char *format, size_t n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(n));
    return buffer;
}

// Appends one list under its bold heading, numbered from n, and leaves n one past the last number
// used. A bold count line follows; it is written even for an empty list, giving "\t0\t" plus
// countLine with no heading.
void AppendFindings(ReportText &report,
                    const std::vector<CheckMessage> &findings,
                    const char *heading,
                    const char *countLine,
                    size_t &n)
{
    if (!findings.empty()) {
        report.AppendBold(heading);
        for (const CheckMessage &m : findings) {
            report.AppendPlain(Numbered("[%3d] ", n++));
            report.AppendPlain(m.text);
            report.AppendPlain("\r\n");
        }
        // A blank line closes the list before its count line.
        report.AppendPlain("\r\n");
    }
    report.AppendBold(Numbered("\t%d\t", findings.size()) + countLine);
}

} // namespace

// Numeric and Decimal show length and width, every code from Char to Blob inclusive shows a
// length, and Array shows its element type and length in brackets. Any other code shows only its
// name.
std::string DataTypeText(const Attribute &a)
{
    std::string text = "Type:";
    const int32_t code = a.DataTypeCode();
    if (code == static_cast<int32_t>(DataType::Numeric)
        || code == static_cast<int32_t>(DataType::Decimal)) {
        text += DataTypeName(code) + " Length=" + a.Length() + " Width=" + a.Width();
    } else if (code >= static_cast<int32_t>(DataType::Char)
               && code <= static_cast<int32_t>(DataType::Blob)) {
        text += DataTypeName(code) + " Length=" + a.Length();
    } else if (code == static_cast<int32_t>(DataType::Array)) {
        text += "ARRAY " + DataTypeName(a.ElementType()) + "[" + a.Length() + "]";
    } else {
        text += DataTypeName(code);
    }
    return text;
}

void FillSummary(const NorvaneDoc &doc, const SummarySwitches &switches, ReportText &report)
{
    // Clearing first drops the pieces and indents of any earlier report. The sections then follow
    // in the order entities, relationships, justifications, notes, each skipped when its switch is
    // off.
    report.Clear();
    if (switches.entities)
        AppendEntities(doc, switches, report);
    if (switches.relationships)
        AppendRelationships(doc, switches, report);
    if (switches.justifications) {
        const auto justifications = doc.GetJustifications();
        if (!justifications.empty())
            report.AppendBold("Design Justifications\r\n");
        for (const DesignJustification *j : justifications) {
            // Each justification is its number text, a tab and its text, followed by a blank line.
            report.AppendPlain(j->GetNumberText() + "\t" + j->Text());
            report.AppendPlain("\r\n\r\n");
        }
    }
    if (switches.notes) {
        const auto labels = doc.GetLabels();
        if (!labels.empty())
            report.AppendBold("Diagram Notes\r\n");
        for (const Label *label : labels) {
            // The label whose id is the document's justification label id is left out of the
            // notes.
            if (label->Id() == doc.JustificationLabelId())
                continue;
            report.AppendPlain(label->Text());
            report.AppendPlain("\r\n\r\n");
        }
    }
}

size_t FillCheckReport(const NorvaneDoc &doc, ReportText &report)
{
    report.Clear();
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    // n starts at 1 and is shared by both lists, so completeness errors continue the consistency
    // numbering. Example: 2 consistency and 3 completeness errors are numbered 1 to 5, n ends at
    // 6, and 5 is returned.
    size_t n = 1;
    AppendFindings(report,
                   checker.ConsistencyErrors(),
                   "\tConsistency Errors:\r\n\r\n",
                   " Consistency Errors\r\n\r\n",
                   n);
    AppendFindings(report,
                   checker.CompletenessErrors(),
                   "\tCompleteness Errors:\r\n\r\n",
                   " Completeness Errors\r\n\r\n",
                   n);
    report.AppendPlain("\r\n");
    return n - 1;
}

// Uses the same layout per justification as the summary's justification section, without its
// heading.
void FillJustificationText(const NorvaneDoc &doc, ReportText &report)
{
    report.Clear();
    for (const DesignJustification *j : doc.GetJustifications()) {
        report.AppendPlain(j->GetNumberText() + "\t" + j->Text());
        report.AppendPlain("\r\n\r\n");
    }
}

} // namespace norvane
