#include "NorvaneApp.h"

#include "model/Options.h"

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

} // namespace

NorvaneApp::NorvaneApp()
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
