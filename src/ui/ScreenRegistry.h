#pragma once

#include "core/NotificationArgs.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

class QVariant;

namespace orvane::ui {

// Module screens that other modules open with a project context (hub tiles,
// side-menu pages, buttons to another module's screen). A module registers its
// screens under a key at start-up; a key nobody registered opens nothing, so a
// caller can tell "no module screen" apart and behave accordingly.
//
// Keys in use: "ProjectList", "RccStructure", "Masonry", "Schedule", "DailyProgressReport",
// "CheckListScreen", "SlabStatusScreen", "ArchitechCertificate", "UploadReportsScreen",
// ... (a key is the screen's class name).
class ScreenRegistry {
public:
    using Factory = std::function<QWidget *(const ProjectContext &context, const QVariantMap &extra)>;
    // The same, making the screen inside `parent` (the stack that will show it,
    // or null): a finished screen moved there has all its widgets restyled once more.
    using PlacedFactory = std::function<QWidget *(const ProjectContext &context, const QVariantMap &extra, QWidget *parent)>;

    static ScreenRegistry &instance();
    void add(const QString &key, Factory factory);
    void add(const QString &key, PlacedFactory factory);
    bool contains(const QString &key) const { return m_factories.contains(key); }
    // nullptr when the key is not registered. `parent` goes to factories that take one.
    QWidget *create(const QString &key, const ProjectContext &context, const QVariantMap &extra = {}, QWidget *parent = nullptr) const;
    void clear() { m_factories.clear(); }

private:
    QHash<QString, PlacedFactory> m_factories;
};

// Builds the screen registered under `key` and pushes it on the navigator;
// false (logged by the registry) when no module registered the key.
// `onClosed` runs with the page's result when it is popped.
bool openScreen(const QString &key, const ProjectContext &context, const QVariantMap &extra = {},
                std::function<void(const QVariant &)> onClosed = {});

} // namespace orvane::ui
