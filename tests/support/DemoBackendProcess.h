#pragma once

// The real demo backend (orvane-demo-backend) in a process of its own, on free
// ports, with the addresses it prints: for the tests and benchmarks that run
// against it as `scripts/run` does. What it writes is read as it comes (a
// full pipe would hold the backend up); the first part is kept for messages.

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace orvane::testing {

class DemoBackendProcess {
public:
    // `program`: the demo backend's executable; `fixtures`: its fixture folder.
    DemoBackendProcess(QString program, QString fixtures);
    ~DemoBackendProcess();
    DemoBackendProcess(const DemoBackendProcess &) = delete;
    DemoBackendProcess &operator=(const DemoBackendProcess &) = delete;

    // Its data folder (--data); empty: the demo's default, under the data
    // location of the environment (a test's own after isolateEnvironment()).
    void setDataDir(const QString &dir) { m_dataDir = dir; }
    // Starts it and waits until it has said where it listens; false when it
    // could not be started or said nothing in time (output() tells why).
    bool start(int timeoutMs = 10000);
    void stop();

    QString backendUrl() const { return m_backendUrl; } // "http://127.0.0.1:<port>"
    QString socketUrl() const { return m_socketUrl; }   // "ws://127.0.0.1:<port>" (the path is the client's)
    QString chatUrl() const { return m_chatUrl; }       // "http://127.0.0.1:<port>"
    QByteArray output() const { return m_output; }

private:
    void read();

    QProcess m_process;
    QString m_program;
    QString m_fixtures;
    QString m_dataDir;
    QString m_backendUrl;
    QString m_socketUrl;
    QString m_chatUrl;
    QByteArray m_output;
};

} // namespace orvane::testing
