#include "ui/ScreenRegistry.h"

#include "ui/Navigator.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNav)

namespace orvane::ui {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry r;
    return r;
}

void ScreenRegistry::add(const QString &key, Factory factory)
{
    if (!factory) {
        add(key, PlacedFactory());
        return;
    }
    add(key, [factory = std::move(factory)](const ProjectContext &context, const QVariantMap &extra, QWidget *) {
        return factory(context, extra);
    });
}

void ScreenRegistry::add(const QString &key, PlacedFactory factory) { m_factories.insert(key, std::move(factory)); }

QWidget *ScreenRegistry::create(const QString &key, const ProjectContext &context, const QVariantMap &extra, QWidget *parent) const
{
    const auto it = m_factories.constFind(key);
    if (it == m_factories.constEnd()) {
        qCInfo(lcNav).noquote() << "no module screen registered for" << key;
        return nullptr;
    }
    return (*it)(context, extra, parent);
}

bool openScreen(const QString &key, const ProjectContext &context, const QVariantMap &extra,
                std::function<void(const QVariant &)> onClosed)
{
    QWidget *screen = ScreenRegistry::instance().create(key, context, extra, Navigator::instance().host());
    if (!screen)
        return false;
    Navigator::instance().push(screen, std::move(onClosed));
    return true;
}

} // namespace orvane::ui
