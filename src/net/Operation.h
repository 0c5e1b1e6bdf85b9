#pragma once

#include <QList>
#include <QString>
#include <array>

namespace orvane {

// What holds for every request of one operation, whichever screen sends it.
struct OperationPolicy {
    // The transfer time-out in seconds; 0: the setting http_timeout_seconds.
    int timeoutSeconds = 0;
    // How many times a request that got no answer at all (no connection,
    // refused, timed out) is sent again before it fails.
    int retries = 0;
    // The HTTP statuses that count as an answer to read (0 ends the list).
    std::array<int, 3> success{200, 201, 0};
    // Nothing is sent without the signed-in user's stored mobileNo.
    bool needsSession = false;
};

// The statuses of an operation whose contract counts a 200 alone.
inline constexpr std::array<int, 3> only200Statuses{200, 0, 0};

// One operation of the backend: its name exactly as the server spells it (the
// last segment of its address) and its policy. Declared once, as an inline
// constexpr value in the records header of the module that owns it; every
// request of the operation is sent through that declaration.
class Operation {
public:
    constexpr Operation() = default;
    constexpr explicit Operation(const char *name, OperationPolicy policy = {}) : m_name(name), m_policy(policy) {}

    QString name() const { return QString::fromLatin1(m_name); }
    constexpr const char *spelling() const { return m_name; }
    constexpr const OperationPolicy &policy() const { return m_policy; }
    constexpr bool isNull() const { return m_name[0] == '\0'; }

    QList<int> successStatuses() const
    {
        QList<int> out;
        for (int s : m_policy.success)
            if (s != 0)
                out << s;
        return out;
    }

private:
    const char *m_name = "";
    OperationPolicy m_policy;
};

// An operation whose answer is the record `Answer`: the request road reads
// the answer as that record (RequestRoad::post deduces it from here).
template <class Answer>
class Op : public Operation {
public:
    using AnswerRecord = Answer;
    constexpr Op() = default;
    constexpr explicit Op(const char *name, OperationPolicy policy = {}) : Operation(name, policy) {}
};

} // namespace orvane
