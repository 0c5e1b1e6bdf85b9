#pragma once

#include "core/Record.h"

namespace orvane {

// {"Response": {...}}: the outer shape of every REST answer.
template <class P>
struct Envelope {
    std::optional<P> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &Envelope::Response, Required)}; }
};

// The same, where the record accepts an answer without "Response" (root without payload).
template <class P>
struct OptionalEnvelope {
    std::optional<P> Response;
    static constexpr auto fields() { return std::tuple{field("Response", &OptionalEnvelope::Response)}; }
};

// The one operation that spells its root key in lower case.
template <class P>
struct LowerCaseEnvelope {
    std::optional<P> response;
    static constexpr auto fields() { return std::tuple{field("response", &LowerCaseEnvelope::response, Required)}; }
};

// Parses an answer body and hands back the payload inside "Response".
template <RecordType P>
Result<P> parseEnvelope(const QByteArray &body)
{
    auto env = fromJsonText<Envelope<P>>(body);
    if (!env)
        return Result<P>::failure(env.error());
    if (!env->Response)
        return Result<P>::failure(QStringLiteral("Response: null"));
    return std::move(*env.value().Response);
}

template <RecordType P>
Result<P> parseLowerCaseEnvelope(const QByteArray &body)
{
    auto env = fromJsonText<LowerCaseEnvelope<P>>(body);
    if (!env)
        return Result<P>::failure(env.error());
    if (!env->response)
        return Result<P>::failure(QStringLiteral("response: null"));
    return std::move(*env.value().response);
}

// error_code and msg of a payload, whether the record keeps them optional or not.
template <class P>
QString errorCodeOf(const P &p)
{
    if constexpr (requires { p.error_code.has_value(); })
        return p.error_code.value_or(QString());
    else
        return p.error_code;
}

template <class P>
QString messageOf(const P &p)
{
    if constexpr (requires { p.msg.has_value(); })
        return p.msg.value_or(QString());
    else
        return p.msg;
}

template <class P>
bool isSuccess(const P &p)
{
    return errorCodeOf(p) == QLatin1String("0");
}

// The bare acknowledgement of write operations.
struct ResponseMessageSuccess {
    std::optional<QString> error_code;
    std::optional<QString> msg;
    static constexpr auto fields()
    {
        return std::tuple{field("error_code", &ResponseMessageSuccess::error_code),
                          field("msg", &ResponseMessageSuccess::msg)};
    }
};

using MessageSuccess = Envelope<ResponseMessageSuccess>;

inline Result<MessageSuccess> messageSuccessFromJson(const QByteArray &body)
{
    auto r = fromJsonText<MessageSuccess>(body);
    if (r && !r->Response)
        return Result<MessageSuccess>::failure(QStringLiteral("Response: null"));
    return r;
}

} // namespace orvane
