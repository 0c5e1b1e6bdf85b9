#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace orvane::platform {

// Answers whether the network the client needs can be reached.
class ConnectivityProbe {
public:
    using Done = std::function<void(bool reachable)>;
    virtual ~ConnectivityProbe() = default;
    // Answers later on the event loop (never from inside the call), and only
    // while `owner` still exists.
    virtual void check(QObject *owner, Done done) = 0;
};

struct ProbeAddress {
    QString host;
    quint16 port = 0;
    bool operator==(const ProbeAddress &) const = default;
};

// "host:port" or "[v6-address]:port"; nothing when it is not of that form.
std::optional<ProbeAddress> parseProbeAddress(const QString &text);

// The addresses to try: the configured probe addresses, or, when none are
// configured, the backend's own host and port (so a default installation never
// contacts anything but its own server).
QList<ProbeAddress> configuredProbeAddresses();

// Reachable when a TCP connection to any of the addresses opens within the
// time-out. All addresses are tried at the same time; the answer comes as soon
// as one connects or all have failed.
class TcpConnectivityProbe : public ConnectivityProbe {
public:
    // An empty list means configuredProbeAddresses(), read at every check.
    explicit TcpConnectivityProbe(QList<ProbeAddress> addresses = {}, int timeoutMs = 5000);
    void check(QObject *owner, Done done) override;

private:
    QList<ProbeAddress> m_addresses;
    int m_timeoutMs;
};

} // namespace orvane::platform
