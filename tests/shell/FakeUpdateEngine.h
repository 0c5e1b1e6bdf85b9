#pragma once

#include "platform/Clock.h"
#include "platform/ConnectivityProbe.h"
#include "platform/UpdateEngine.h"

#include <QPointer>
#include <QTimer>

namespace orvane::testing {

// An update engine whose answers the test decides. Answers come on the event
// loop; with `hold` set they wait until release() is called.
class FakeUpdateEngine : public platform::UpdateEngine {
public:
    QString initError;
    bool answerInit = true;
    platform::UpdateCheck answer; // the standing answer of every availability test
    QString applyError = QStringLiteral("disk full");
    bool hold = false;

    int initCalls = 0;
    int checkCalls = 0;
    int applyCalls = 0;
    QList<QUrl> feeds;

    void initialise(InitDone done) override
    {
        ++initCalls;
        if (!answerInit)
            return;
        const QString e = initError;
        QTimer::singleShot(0, [done, e] { done(e); });
    }
    void isUpdateAvailable(const QUrl &feedUrl, QObject *owner, CheckDone done) override
    {
        ++checkCalls;
        feeds << feedUrl;
        QPointer<QObject> guard(owner);
        auto deliver = [guard, done, this] {
            if (guard)
                done(answer);
        };
        if (hold)
            m_held << deliver;
        else
            QTimer::singleShot(0, deliver);
    }
    void updateAndRestart(const QUrl &, QObject *owner, ApplyDone done) override
    {
        ++applyCalls;
        QPointer<QObject> guard(owner);
        const QString e = applyError;
        auto deliver = [guard, done, e] {
            if (guard)
                done(e);
        };
        if (hold)
            m_held << deliver;
        else
            QTimer::singleShot(0, deliver);
    }
    // Delivers every held answer.
    void release()
    {
        const auto held = std::move(m_held);
        m_held.clear();
        for (const auto &f : held)
            f();
    }
    int heldCount() const { return int(m_held.size()); }

private:
    QList<std::function<void()>> m_held;
};

// A connectivity probe that answers what the test says.
class FakeProbe : public platform::ConnectivityProbe {
public:
    bool reachable = true;
    int calls = 0;
    void check(QObject *owner, Done done) override
    {
        ++calls;
        QPointer<QObject> guard(owner);
        const bool r = reachable;
        QTimer::singleShot(0, [guard, done, r] {
            if (guard)
                done(r);
        });
    }
};

} // namespace orvane::testing
