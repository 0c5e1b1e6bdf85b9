#pragma once

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

Q_DECLARE_LOGGING_CATEGORY(lcHandoff)

namespace orvane {

// Limits of the hand-off server. Any local process can reach its port, so
// nothing it sends may hold the first instance's memory or connections.
struct HandoffLimits {
    qint64 maxMessageBytes = 64 * 1024;
    int tokenTimeoutMs = 1000;  // from accept until the token is whole, however it trickles in
    int idleTimeoutMs = 5000;   // after the token: a connection that sends nothing for this long is closed
    // Above this, the oldest connection that has not shown its token yet makes
    // room for the new one (one that has is never pushed out).
    int maxOpenConnections = 64;
};

// Both ends of the single-instance hand-off: a second start sends its command
// line, as one UTF-8 JSON array of strings per connection, to the first
// instance on 127.0.0.1.
//
// The port is open to every local user, so the hand-off answers only its own:
// the first instance writes a random token to a file only its user can read
// (mode 0600, in the user's private runtime folder, see RuntimeFolder) and a
// sender presents it first, followed by a line break, then the message. A
// connection that does not start with the token is dropped before anything
// of it is read as a message. A sender that finds no token file sends nothing
// (whoever holds the port then is not our first instance).
//
// Nor does a sender give the token to whoever holds the port: it first sends
// a challenge, "?" and a random nonce of 64 hexadecimal digits and a line
// break, and the listener answers with HMAC-SHA256 of the nonce keyed by the
// token (64 hexadecimal digits and a line break). Only a listener whose
// answer is right is sent the token and the message. A listener that starts
// writes a new token whether or not it gets the port, so a token left by an
// instance that died is never used again.
//
// The server reads until the message is complete or the sender closes (a
// message split across packets is put back together), caps its size, closes
// every connection (and idle ones), and keeps listening whatever arrives.
class SingleInstanceIpc : public QObject {
    Q_OBJECT
public:
    using ArgsHandler = std::function<void(const QStringList &args)>;

    explicit SingleInstanceIpc(QObject *parent = nullptr);
    ~SingleInstanceIpc() override;

    void setLimits(const HandoffLimits &limits) { m_limits = limits; }
    // Binds 127.0.0.1:<port> (0 = the handoffPort setting) and writes the
    // token file. False (and `error`) when the port cannot be bound.
    bool startServer(ArgsHandler handler, quint16 port = 0, QString *error = nullptr);
    // Closes the port and removes the token file (also when the application quits).
    void stopServer();
    bool isListening() const;
    quint16 serverPort() const;
    int openConnections() const { return int(m_connections.size()); }
    // Bytes received on open connections that do not make a message yet.
    qint64 pendingBytes() const;

    // Delivers one message to a running first instance; false when none answered
    // within `connectTimeoutMs` or the write failed. Never throws; blocks for at
    // most about the time-outs (the second instance has no event loop yet).
    static bool sendArgs(const QStringList &args, quint16 port = 0, int connectTimeoutMs = 500);

    // A message as text: a JSON array whose elements are all strings.
    static std::optional<QStringList> parseMessage(const QByteArray &bytes, QString *error = nullptr);

    // Where the first instance listening on `port` (0 = the setting) keeps its
    // token; empty when the user has no private folder.
    static QString tokenPath(quint16 port = 0);
    // The token is this many hexadecimal digits (32 random bytes).
    static constexpr int TokenLength = 64;
    // The listener's answer to a challenge: HMAC-SHA256 of `nonce` keyed by
    // `token`, in hexadecimal digits.
    static QByteArray proof(const QByteArray &token, const QByteArray &nonce);

Q_SIGNALS:
    void argsReceived(const QStringList &args);
    // A connection ended without a usable message (the reason, never its content).
    void messageRejected(const QString &reason);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void finish(QTcpSocket *socket, bool senderClosed);
    // Reads the token at the start of a connection: true once it came whole and right.
    bool takeToken(QTcpSocket *socket, Connection &conn);
    void reject(QTcpSocket *socket, const QString &reason);
    void drop(QTcpSocket *socket);

    bool writeToken(quint16 port);
    // Makes room for a new connection; false when every open one has shown its token.
    bool evictOldestUnproven();

    std::unique_ptr<QTcpServer> m_server;
    QByteArray m_token; // what a connection must start with (the token and a line break)
    QString m_tokenPath;
    ArgsHandler m_handler;
    HandoffLimits m_limits;
    QHash<QTcpSocket *, std::shared_ptr<Connection>> m_connections;
    quint64 m_accepted = 0; // connections taken so far, for their order
};

} // namespace orvane
