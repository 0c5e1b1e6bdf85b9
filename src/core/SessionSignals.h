#pragma once

#include <QObject>
#include <QString>

namespace orvane {

// Process-wide news about the session, so the services that depend on who is
// signed in (the notification socket) follow sign-in and sign-out without the
// screens knowing them.
class SessionSignals : public QObject {
    Q_OBJECT
public:
    static SessionSignals &instance();

Q_SIGNALS:
    // A user finished signing in; mobileNo is their identity towards the servers.
    void signedIn(const QString &mobileNo);
    // The session was cleared (either logout).
    void signedOut();
};

} // namespace orvane
