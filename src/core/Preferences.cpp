#include "core/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPrefs, "orvane.prefs")

namespace orvane {

Preferences &Preferences::instance()
{
    static Preferences *p = new Preferences(defaultFilePath());
    return *p;
}

QString Preferences::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/orvane/preferences.json");
}

Preferences::Preferences(QString filePath, QObject *parent) : QObject(parent), m_path(std::move(filePath))
{
    reload();
}

void Preferences::reload()
{
    m_data = {};
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcPrefs) << "preferences file unreadable, starting empty";
        return;
    }
    // Keep only the two kinds of value the store knows.
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (it->isString() || it->isBool())
            m_data.insert(it.key(), *it);
}

void Preferences::save()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly)) {
        qCWarning(lcPrefs) << "cannot write preferences:" << f.errorString();
        return;
    }
    f.write(QJsonDocument(m_data).toJson(QJsonDocument::Indented));
    if (!f.commit())
        qCWarning(lcPrefs) << "cannot write preferences:" << f.errorString();
    else
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const QJsonValue v = m_data.value(key);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

QString Preferences::stringOr(const QString &key, const QString &fallback) const
{
    return getString(key).value_or(fallback);
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const QJsonValue v = m_data.value(key);
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

// A value that is already stored is not written again: the project list stores
// the same flags at every load, and each write waits for the disk.
void Preferences::store(const QString &key, const QJsonValue &value)
{
    if (m_data.value(key) != value) {
        m_data.insert(key, value);
        save();
    }
    Q_EMIT changed(key);
}

void Preferences::setString(const QString &key, const QString &value) { store(key, value); }

void Preferences::setBool(const QString &key, bool value) { store(key, value); }

bool Preferences::contains(const QString &key) const { return m_data.contains(key); }

void Preferences::remove(const QString &key)
{
    if (m_data.contains(key)) {
        m_data.remove(key);
        save();
    }
    Q_EMIT changed(key);
}

void Preferences::clear()
{
    // A first run clears the store before anything was ever kept: with no file
    // there is nothing to empty. A file is always emptied, even when it held
    // only values the store does not read.
    m_data = {};
    if (QFileInfo::exists(m_path))
        save();
    Q_EMIT changed(QString());
}

bool Preferences::flag(const QString &key) const
{
    return getString(key).value_or(QString()) == QLatin1String("1");
}

namespace SessionService {
std::optional<QString> getPhone() { return Preferences::instance().getString(PrefKey::mobileNo); }
QString userId() { return Preferences::instance().stringOr(PrefKey::mobileNo); }
QString loginType() { return Preferences::instance().stringOr(PrefKey::loginType); }
} // namespace SessionService

} // namespace orvane
