// The network library's entry: the program finds it by name (net/NetLibrary.h).

#include "netlib/QtHttpClient.h"
#include "netlib/QtTcp.h"
#include "netlib/QtWebSocketLink.h"

#include <QMetaEnum>
#include <QSslConfiguration>

namespace {
// The client itself is no child of parent: its manager is, and the manager's end deletes the
// client.
orvane::net::HttpClient *makeHttpClient(QObject *parent) { return new orvane::net::QtHttpClient(parent); }
orvane::net::TcpLink *makeTcpLink(QObject *parent) { return new orvane::net::QtTcpLink(parent); }
orvane::net::TcpListener *makeTcpListener(QObject *parent) { return new orvane::net::QtTcpListener(parent); }
orvane::net::WebSocketLink *makeWebSocket(QObject *parent) { return new orvane::net::QtWebSocketLink(parent); }

void prepareTls()
{
#if QT_CONFIG(ssl)
    // The result is dropped: the call is made because it has Qt set up its TLS support.
    QSslConfiguration::defaultConfiguration();
#endif
}

QString socketErrorName(int error)
{
    // A number outside the enum has no key, and the name is then empty.
    return QString::fromLatin1(QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error));
}
} // namespace

extern "C" Q_DECL_EXPORT const orvane::net::NetEntry *orvane_net_entry()
{
    // Filled by position, so the order must match NetEntry's members.
    static const orvane::net::NetEntry entry{orvane::net::netEntryVersion, &makeHttpClient, &makeTcpLink,
                                             &makeTcpListener, &makeWebSocket, &prepareTls, &socketErrorName};
    return &entry;
}
