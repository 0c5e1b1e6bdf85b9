/*
 * Runs the demo backend as a child process with port 0 for its three listeners and learns the
 * actual addresses by matching its output. start() has to succeed before chatUrl is used, and the
 * destructor kills a child that is still running.
 */
#pragma once

// The real demo backend process for the chat tests: started on free ports,
// with the addresses it prints.

#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>

namespace orvane::testing {

class ChatDemoProcess {
public:
    QProcess process;
    QString backendUrl;
    QString chatUrl;
    QByteArray output;

    bool start()
    {
        const QString fixtures = qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QStringLiteral("/tools/demo-backend/fixtures");
        process.setProgram(QStringLiteral(ORVANE_DEMO_BACKEND));
        process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--socket-port"), QStringLiteral("0"),
                              QStringLiteral("--chat-port"), QStringLiteral("0"), QStringLiteral("--fixtures"), fixtures});
        // Error output joins the same stream, so output also holds what the program said when it
        // failed to start up.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
        if (!process.waitForStarted())
            return false;
        const QRegularExpression backend(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        const QRegularExpression chat(QStringLiteral("chat server on (http://127\\.0\\.0\\.1:\\d+)"));
        return waitUntil([&] {
            process.waitForReadyRead(50);
            // Output is collected and matched as a whole, since an address line may arrive in
            // pieces. A child that exits ends the wait early instead of using up the ten seconds.
            output += process.readAll();
            const QString text = QString::fromUtf8(output);
            if (auto m = backend.match(text); m.hasMatch())
                backendUrl = m.captured(1);
            if (auto m = chat.match(text); m.hasMatch())
                chatUrl = m.captured(1);
            return (!backendUrl.isEmpty() && !chatUrl.isEmpty()) || process.state() != QProcess::Running;
        }, 10000) && !chatUrl.isEmpty();
    }
    ~ChatDemoProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
};

} // namespace orvane::testing
