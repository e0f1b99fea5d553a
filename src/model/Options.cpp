/*
 * Returns the single process-wide Options, created on first use.
 */
#include "Options.h"

namespace norvane {

Options &AppOptions()
{
    static Options options;
    return options;
}

} // namespace norvane
