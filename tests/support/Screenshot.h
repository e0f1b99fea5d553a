#pragma once

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace norvane::test {

// Screenshots for a person to look at, when NORVANE_SCREENSHOT_DIR names a folder.
inline void SaveScreenshot(const QPixmap &shot, const char *name)
{
    const QString dir = qEnvironmentVariable("NORVANE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + QLatin1String(name)));
}

inline void SaveScreenshot(QWidget &widget, const char *name)
{
    SaveScreenshot(widget.grab(), name);
}

} // namespace norvane::test
