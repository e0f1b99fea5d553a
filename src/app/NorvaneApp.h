#pragma once

#include "document/EditMode.h"
#include "view/CanvasTools.h"

#include <QString>

class QSettings;

namespace norvane {

// The application-wide state every window shares: the canvas tools (drawing tools, cursors),
// the edit mode, and the ten settings (held in AppOptions of the core), read at start and
// written at exit.
class NorvaneApp
{
public:
    NorvaneApp();
    ~NorvaneApp();
    NorvaneApp(const NorvaneApp &) = delete;
    NorvaneApp &operator=(const NorvaneApp &) = delete;

    static NorvaneApp &Instance();

    // The settings live under this organization and application name, group "Options".
    static inline const QString SettingsOrganization
        = QStringLiteral("Tarvik Inc. Norvane. Year: 2002");
    static inline const QString SettingsApplication = QStringLiteral("Norvane");

    // Each setting is on exactly when its stored integer is 1; a missing one is on.
    static void ReadSettings(QSettings &settings);
    static void WriteSettings(QSettings &settings);

    const CanvasTools &Canvas() const { return canvas_; }

    // The program's one edit mode, which the canvases read as AppEditMode().
    EditMode &editMode = AppEditMode();

private:
    CanvasTools canvas_;
};

} // namespace norvane
