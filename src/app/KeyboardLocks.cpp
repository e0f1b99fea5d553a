/*
 * Reads the Caps, Num and Scroll Lock indicators through XKB on X11; built without X11, or run
 * where the application has no X11 display, it reports nothing.
 */
#include "KeyboardLocks.h"

#include <QGuiApplication>

#ifdef NORVANE_HAVE_X11
// After every Qt header: Xlib defines macros that clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace norvane {

#ifdef NORVANE_HAVE_X11
namespace {

std::optional<bool> Indicator(Display *display, const char *name)
{
    // With only_if_exists set to True, an indicator name the server does not know yields no atom
    // rather than creating one, and counts as unknown.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return std::nullopt;
    int index = 0;
    int on = 0;
    if (!XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr))
        return std::nullopt;
    return on != 0;
}

} // namespace
#endif

std::optional<KeyboardLocks> QueryKeyboardLocks()
{
#ifdef NORVANE_HAVE_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const auto caps = Indicator(display, "Caps Lock");
    const auto num = Indicator(display, "Num Lock");
    const auto scroll = Indicator(display, "Scroll Lock");
    // The state is unknown only when no indicator at all could be read; a single unreadable one
    // reads as off.
    if (!caps && !num && !scroll)
        return std::nullopt;
    return KeyboardLocks{caps.value_or(false), num.value_or(false), scroll.value_or(false)};
#else
    return std::nullopt;
#endif
}

} // namespace norvane
