#pragma once

#include "document/NorvaneDoc.h"

namespace norvane::test {

// Fills doc with a small university design that uses every item type and every kind of
// reference: a weak entity with key and non-key attributes, a disjoint and complete
// hierarchy, a regular and an identifying relationship, a relationship attribute, a note and
// two design justifications with the justification label.
struct SampleDiagram
{
    explicit SampleDiagram(NorvaneDoc &doc);

    Entity *student, *course, *section, *person, *teacher;
    Relationship *enrols, *offers;
    Attribute *studentId, *studentName, *courseCode, *sectionNo, *grade;
    Label *note;
    DesignJustification *why1, *why2;
};

} // namespace norvane::test
