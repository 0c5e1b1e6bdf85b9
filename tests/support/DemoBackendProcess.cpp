/*
 * Launches a server executable as a child process and learns its three addresses by matching the
 * lines it prints. start() clears the results of an earlier run, launches the process, then loops
 * until read() has found all three addresses, the process stops running or the time is up. read()
 * is called both by the process's signal and by that loop, so it may find nothing new. stop(),
 * which the destructor also runs, ends the process.
 */
#include "DemoBackendProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace orvane::testing {

namespace {
constexpr qsizetype kKeptOutput = 64 * 1024;
}

DemoBackendProcess::DemoBackendProcess(QString program, QString fixtures)
    : m_program(std::move(program)), m_fixtures(std::move(fixtures))
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
}

DemoBackendProcess::~DemoBackendProcess() { stop(); }

void DemoBackendProcess::read()
{
    const QByteArray more = m_process.readAll();
    // The pipe is emptied even when the kept text is full; bytes past 65536 are dropped and take
    // no part in the matching below.
    if (m_output.size() < kKeptOutput)
        m_output += more.left(kKeptOutput - m_output.size());
    const QString text = QString::fromUtf8(m_output);
    static const QRegularExpression backend(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    static const QRegularExpression socket(QStringLiteral("notification socket on (ws://127\\.0\\.0\\.1:\\d+)/socket"));
    static const QRegularExpression chat(QStringLiteral("chat server on (http://127\\.0\\.0\\.1:\\d+)"));
    if (const auto m = backend.match(text); m.hasMatch())
        m_backendUrl = m.captured(1);
    if (const auto m = socket.match(text); m.hasMatch())
        m_socketUrl = m.captured(1);
    if (const auto m = chat.match(text); m.hasMatch())
        m_chatUrl = m.captured(1);
}

bool DemoBackendProcess::start(int timeoutMs)
{
    m_output.clear();
    m_backendUrl.clear();
    m_socketUrl.clear();
    m_chatUrl.clear();
    m_process.setProgram(m_program);
    // Free ports only: another demo backend may hold the default ones.
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--socket-port"), QStringLiteral("0"),
                     QStringLiteral("--chat-port"), QStringLiteral("0"), QStringLiteral("--fixtures"), m_fixtures};
    if (!m_dataDir.isEmpty())
        args << QStringLiteral("--data") << m_dataDir;
    m_process.setArguments(args);
    m_process.start();
    if (!m_process.waitForStarted()) {
        // With no process there is no printed text, so output() carries the system's reason
        // instead.
        m_output = m_process.errorString().toUtf8();
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (m_backendUrl.isEmpty() || m_socketUrl.isEmpty() || m_chatUrl.isEmpty()) {
        if (m_process.state() != QProcess::Running || deadline.hasExpired())
            return false;
        // Short waits, so that an exit or the deadline is noticed within about 50 ms.
        m_process.waitForReadyRead(50);
        read();
    }
    return true;
}

void DemoBackendProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Three seconds to exit on request, then a forced end with three more.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

} // namespace orvane::testing
