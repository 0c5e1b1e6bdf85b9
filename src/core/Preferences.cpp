#include "core/Preferences.h"

#include "core/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThreadPool>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

Q_LOGGING_CATEGORY(lcPrefs, "orvane.prefs")

namespace orvane {

namespace {
// Writes the stores' files on a thread of its own, so a change never waits for
// the disk on the window's thread (a first run's start decision did, for a
// millisecond or many). Each file is written whole, atomically and flushed to
// the disk as before; of several changes waiting for one file only the newest
// is written. flush() returns when everything handed over is on the disk; the
// program's end waits for it too.
class StoreWriter {
public:
    static StoreWriter &instance()
    {
        static StoreWriter *w = [] {
            auto *writer = new StoreWriter;
            // Waited for as the application object goes (Qt still whole), and
            // at the process's end in a program without one.
            qAddPostRoutine([] { StoreWriter::instance().flush(); });
            std::atexit([] { StoreWriter::instance().flush(); });
            return writer;
        }();
        return *w;
    }

    void write(const QString &path, QByteArray bytes)
    {
        std::lock_guard lock(m_mutex);
        m_pending.insert(path, std::move(bytes));
        if (!m_working) {
            m_working = true;
            m_pool.start([this] { drain(); });
        }
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_working; });
    }

private:
    StoreWriter() { m_pool.setMaxThreadCount(1); }

    void drain()
    {
        for (;;) {
            QString path;
            QByteArray bytes;
            {
                std::lock_guard lock(m_mutex);
                if (m_pending.isEmpty()) {
                    m_working = false;
                    m_idle.notify_all();
                    return;
                }
                path = m_pending.begin().key();
                bytes = m_pending.take(path);
            }
            writeFile(path, bytes);
        }
    }

    // The folder is the user's alone, and the file is from its first byte on.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
            qCWarning(lcPrefs) << "cannot make the preferences folder private";
        QString error;
        if (!PrivateFiles::write(path, bytes, &error))
            qCWarning(lcPrefs) << "cannot write preferences:" << error;
    }

    std::mutex m_mutex;
    std::condition_variable m_idle;
    QHash<QString, QByteArray> m_pending; // file -> its newest contents
    bool m_working = false;
    QThreadPool m_pool;
};
} // namespace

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

Preferences::~Preferences() { flush(); }

void Preferences::flush() { StoreWriter::instance().flush(); }

void Preferences::reload()
{
    // What this process handed over is read back, not an older file.
    flush();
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
    m_written = true;
    StoreWriter::instance().write(m_path, QJsonDocument(m_data).toJson(QJsonDocument::Indented));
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
// the same flags at every load.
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
    if (m_written || QFileInfo::exists(m_path))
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
bool noSession(const QStringList &keys)
{
    const Preferences &p = Preferences::instance();
    if (keys.isEmpty())
        return !p.getString(PrefKey::mobileNo);
    for (const QString &key : keys)
        if (!p.getString(key))
            return true;
    return false;
}
} // namespace SessionService

} // namespace orvane
