#pragma once

#include "model/DrawingTools.h"

#include <QCursor>
#include <QString>

#include <array>

class QSettings;

namespace norvane {

enum class EditMode { Select = 0, Connect = 1 };

// The application-wide state every window shares: the drawing tools, the cursors, the edit
// mode, and the ten settings (held in AppOptions of the core), read at start and written at
// exit.
class NorvaneApp
{
public:
    enum class CursorShape {
        Arrow,
        Move,
        SizeNS,
        SizeWE,
        SizeNWSE,
        SizeNESW,
        Connect,
        ConnectTarget,
    };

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

    const DrawingTools &Tools() const { return tools_; }
    const QCursor &Cursor(CursorShape shape) const { return cursors_[static_cast<size_t>(shape)]; }

    EditMode editMode = EditMode::Select;

private:
    DrawingTools tools_;
    std::array<QCursor, 8> cursors_;
};

} // namespace norvane
