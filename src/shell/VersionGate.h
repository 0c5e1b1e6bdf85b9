#pragma once

#include "core/Envelope.h"
#include "net/Operation.h"

#include <QList>
#include <QString>
#include <optional>

namespace orvane::shell {

// The answer of ws-force-update-popup.
struct ResponseWebforceupdatepopup {
    std::optional<QString> enabled_popup;
    std::optional<QString> current_version_ios;
    std::optional<QString> current_version_android;
    std::optional<QString> under_maintains_for_ios;
    std::optional<QString> under_maintains_for_android;
    std::optional<QString> mac_os_maintains;
    std::optional<QString> mac_os_version;
    std::optional<QString> windows_maintains;
    std::optional<QString> windows_version;
    std::optional<QString> web_force_update;
    std::optional<QString> error_code;
    std::optional<QString> msg; // not part of this answer; kept empty for the request road

    static constexpr auto fields()
    {
        using R = ResponseWebforceupdatepopup;
        return std::tuple{
            field("enabled_popup", &R::enabled_popup),
            field("current_version_ios", &R::current_version_ios),
            field("current_version_android", &R::current_version_android),
            field("under_maintains_for_ios", &R::under_maintains_for_ios),
            field("under_maintains_for_android", &R::under_maintains_for_android),
            field("mac_os_maintains", &R::mac_os_maintains),
            field("mac_os_version", &R::mac_os_version),
            field("windows_maintains", &R::windows_maintains),
            field("windows_version", &R::windows_version),
            field("web_force_update", &R::web_force_update),
            field("error_code", &R::error_code),
        };
    }
};
using Webforceupdatepopup = Envelope<ResponseWebforceupdatepopup>;
Result<Webforceupdatepopup> webforceupdatepopupFromJson(const QByteArray &body);

// The version this build requires at least.
inline const QString builtInVersion = QStringLiteral("2.5.4");

// The whole-number parts of a version text; nothing when a part is not a whole
// number or there are fewer than `minParts` parts.
std::optional<QList<qint64>> versionParts(const QString &text, int minParts = 1);

// a.b.c as a x 100000 + b x 1000 + c (later parts ignored); -1 when unreadable.
qint64 getExtendedVersionNumber(const QString &text);

// Whether `installed` is older than `required`, comparing part by part as
// numbers (2.5.10 is newer than 2.5.9; 3.0.0 and 2.6.0 are newer than 2.5.4).
// Nothing when either text is not a version of at least `minRequiredParts` parts.
std::optional<bool> isVersionBelow(const QString &installed, const QString &required, int minRequiredParts = 1);

// The first three parts of a version text as whole numbers (later parts,
// whatever they hold, are ignored); nothing when one of the three is not a
// whole number or there are fewer than three.
std::optional<QList<qint64>> firstThreeParts(const QString &text);

// The server's check: the first three parts of the installed version compared
// with those of the server's windows_version, part by part as whole numbers
// ("2.5.4.1" is no newer than 2.5.4, "2.6.0.beta" is 2.6.0). Nothing when
// either has fewer than three whole parts.
std::optional<bool> isBelowServerVersion(const QString &installed, const QString &serverVersion);

// The built-in check: the installed version is below the built-in one.
// Nothing (the check fails silently) when the installed text is not a version.
std::optional<bool> isUpdateAvailable1(const QString &installedVersion);

// What the server's answer asks for.
enum class GateAnswer { Nothing, Maintenance, ForceUpdate };
GateAnswer gateAnswer(const ResponseWebforceupdatepopup &answer, const QString &installedVersion);

// The operation that answers it.
inline constexpr Op<ResponseWebforceupdatepopup> kForceUpdatePopup{"ws-force-update-popup"};

} // namespace orvane::shell
