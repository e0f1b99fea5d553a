#pragma once

namespace norvane {

// The application-wide settings that items read when they draw, hit-test and select themselves.
// One set for the whole process; the application loads and stores them.
struct Options
{
    bool ShowEntities = true;
    bool ShowAttributes = true;
    bool ShowRelationships = true;
    bool ShowLabels = true;
    bool ShowDJs = true;
    bool ShowGenHier = true;
    bool ShowCardPart = true;
    bool GroupMove = true;
    bool SafeDelete = true;
    bool FitPage = true;
    // True only while a diagram is printed: items then draw their texts with the small fonts.
    bool PrintingFlag = false;
};

Options &AppOptions();

} // namespace norvane
