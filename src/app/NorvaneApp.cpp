#include "NorvaneApp.h"

#include "model/Options.h"

#include <QBitmap>
#include <QPainter>
#include <QSettings>

// The icons, splash picture and help pages are built into the library, which the linker would
// otherwise leave out of a static build.
static void InitResources()
{
    Q_INIT_RESOURCE(norvane);
}

namespace norvane {

namespace {

NorvaneApp *instance = nullptr;

struct NamedSetting
{
    const char *key;
    bool Options::*value;
};

// In the order they are written.
constexpr NamedSetting settings[] = {
    {"ShowEntities", &Options::ShowEntities},
    {"ShowAttributes", &Options::ShowAttributes},
    {"ShowRelationships", &Options::ShowRelationships},
    {"ShowLabels", &Options::ShowLabels},
    {"ShowDJs", &Options::ShowDJs},
    {"ShowGenHier", &Options::ShowGenHier},
    {"ShowCardPart", &Options::ShowCardPart},
    {"GroupMove", &Options::GroupMove},
    {"SafeDelete", &Options::SafeDelete},
    {"FitPage", &Options::FitPage},
};

// The connect cursors: a thin cross of two 28-pixel lines through the centre, the target one
// with a small ring around it.
QCursor ConnectCursor(bool ring)
{
    QBitmap shape(32, 32);
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setPen(QPen(Qt::color1, 1));
    painter.drawLine(16, 2, 16, 29);
    painter.drawLine(2, 16, 29, 16);
    if (ring) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPoint(16, 16), 5, 5);
    }
    painter.end();
    // Black where drawn, transparent elsewhere.
    return QCursor(shape, shape, 16, 16);
}

} // namespace

NorvaneApp::NorvaneApp()
    : cursors_{QCursor(Qt::ArrowCursor),
               QCursor(Qt::SizeAllCursor),
               QCursor(Qt::SizeVerCursor),
               QCursor(Qt::SizeHorCursor),
               QCursor(Qt::SizeFDiagCursor),
               QCursor(Qt::SizeBDiagCursor),
               ConnectCursor(false),
               ConnectCursor(true)}
{
    InitResources();
    instance = this;
}

NorvaneApp::~NorvaneApp()
{
    instance = nullptr;
}

NorvaneApp &NorvaneApp::Instance()
{
    return *instance;
}

void NorvaneApp::ReadSettings(QSettings &store)
{
    store.beginGroup(QStringLiteral("Options"));
    Options &options = AppOptions();
    for (const NamedSetting &s : settings)
        options.*s.value = store.value(QLatin1String(s.key), 1).toInt() == 1;
    store.endGroup();
}

void NorvaneApp::WriteSettings(QSettings &store)
{
    store.beginGroup(QStringLiteral("Options"));
    const Options &options = AppOptions();
    for (const NamedSetting &s : settings)
        store.setValue(QLatin1String(s.key), options.*s.value ? 1 : 0);
    store.endGroup();
}

} // namespace norvane
