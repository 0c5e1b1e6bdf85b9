/*
 * Finds out whether at least one of several addresses accepts a TCP connection; no data is sent.
 * check() starts a ProbeRound that tries them all side by side. The first success answers true;
 * false comes once all have failed or the time is up. Each round holds its own sockets and count,
 * so rounds may overlap.
 */
#include "platform/ConnectivityProbe.h"

#include "core/Settings.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

Q_LOGGING_CATEGORY(lcProbe, "orvane.probe")

namespace orvane::platform {

std::optional<ProbeAddress> parseProbeAddress(const QString &raw)
{
    ProbeAddress a;
    if (!splitHostPort(raw, &a.host, &a.port))
        return std::nullopt;
    return a;
}

QList<ProbeAddress> configuredProbeAddresses()
{
    QList<ProbeAddress> out;
    const SettingsValues &v = Settings::instance().values();
    for (const QString &a : v.probeAddresses) {
        if (auto parsed = parseProbeAddress(a))
            out << *parsed;
        else
            qCWarning(lcProbe) << "ignoring a probe address that is not host:port";
    }
    // Nothing usable configured: the backend itself, as when the setting is empty.
    if (out.isEmpty()) {
        const QUrl backend(v.backendUrl);
        // A backend URL without a port is probed at 80 for http and at 443 for any other scheme.
        const int defaultPort = backend.scheme() == QLatin1String("http") ? 80 : 443;
        if (!backend.host().isEmpty())
            out << ProbeAddress{backend.host(), quint16(backend.port(defaultPort))};
    }
    return out;
}

TcpConnectivityProbe::TcpConnectivityProbe(QList<ProbeAddress> addresses, int timeoutMs)
    : m_addresses(std::move(addresses)), m_timeoutMs(timeoutMs)
{
}

namespace {
// One round of connection attempts; deletes itself once it has answered.
class ProbeRound : public QObject {
public:
    // The owner is watched, not made the parent: if it goes first, the answer is dropped and the
    // round still ends itself.
    ProbeRound(QObject *owner, ConnectivityProbe::Done done) : m_owner(owner), m_done(std::move(done)) {}

    void start(const QList<ProbeAddress> &addresses, int timeoutMs)
    {
        // Set in full before the first attempt, so an early failure can't bring it to 0 while
        // others are still to start.
        m_pending = int(addresses.size());
        if (m_pending == 0) {
            qCInfo(lcProbe) << "no address to probe";
            // Answered from the event loop, so done never runs inside check() here.
            QTimer::singleShot(0, this, [this] { finish(false); });
            return;
        }
        for (const ProbeAddress &a : addresses) {
            auto *socket = new QTcpSocket(this);
            m_sockets << socket;
            connect(socket, &QTcpSocket::connected, this, [this] { finish(true); });
            connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { failedOne(socket); });
            socket->connectToHost(a.host, a.port);
        }
        QTimer::singleShot(timeoutMs, this, [this] {
            if (!m_answered)
                finish(false);
        });
    }

private:
    void failedOne(QTcpSocket *socket)
    {
        // Each socket counts once: with two addresses, two errors from one would otherwise end the
        // round while the other still tries.
        if (socket->property("failed").toBool())
            return;
        socket->setProperty("failed", true);
        if (--m_pending == 0)
            finish(false);
    }

    void finish(bool reachable)
    {
        if (m_answered)
            return;
        // Set before the aborts, so a signal they raise can't answer a second time.
        m_answered = true;
        // Only the round's own sockets: behind a proxy each of them has a
        // socket of its own inside (the proxy connection), which goes with
        // its outer socket's abort().
        for (QTcpSocket *s : std::as_const(m_sockets))
            s->abort();
        if (m_owner && m_done)
            m_done(reachable);
        // Deferred because this may run inside a signal of one of the round's own sockets.
        deleteLater();
    }

    QPointer<QObject> m_owner;
    ConnectivityProbe::Done m_done;
    QList<QTcpSocket *> m_sockets; // children of the round, gone with it
    int m_pending = 0;
    bool m_answered = false;
};
} // namespace

void TcpConnectivityProbe::check(QObject *owner, Done done)
{
    auto *round = new ProbeRound(owner, std::move(done));
    round->start(m_addresses.isEmpty() ? configuredProbeAddresses() : m_addresses, m_timeoutMs);
}

} // namespace orvane::platform
