#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

// The signed-in user's key-value store: a flat JSON object in
// <config dir>/orvane/preferences.json, text and booleans kept as such.
// Every change replaces the file atomically, so a crash never leaves half a
// file; storing a value that is already there writes nothing. The file is
// written beside the window's thread: reads come from memory at once, and
// flush() (or a new store on the same file) waits until the disk has it.
class Preferences : public QObject {
    Q_OBJECT
public:
    static Preferences &instance();
    explicit Preferences(QString filePath, QObject *parent = nullptr);
    ~Preferences() override;

    static QString defaultFilePath();
    QString filePath() const { return m_path; }

    std::optional<QString> getString(const QString &key) const;
    QString stringOr(const QString &key, const QString &fallback = QString()) const;
    std::optional<bool> getBool(const QString &key) const;
    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
    void clear();
    // A "1"/"0" menu flag: on only when the stored text is exactly "1".
    bool flag(const QString &key) const;

    // Reads the file again (another process may have changed it).
    void reload();
    // Returns when every change of this process is on the disk.
    void flush();

Q_SIGNALS:
    void changed(const QString &key);

private:
    void store(const QString &key, const QJsonValue &value);
    void save();
    QString m_path;
    QJsonObject m_data;
    bool m_written = false; // a change was handed to the writer (the file may not exist yet)
};

// Keys of the store, spelled as the rest of the system spells them.
namespace PrefKey {
inline const QString isFirstRun = QStringLiteral("isFirstRun");
inline const QString userId = QStringLiteral("userId");
inline const QString userName = QStringLiteral("userName");
inline const QString mobileNo = QStringLiteral("mobileNo");
inline const QString companyName = QStringLiteral("companyName");
inline const QString companyId = QStringLiteral("companyId");
inline const QString profileImg = QStringLiteral("profileImg");
inline const QString userProfile = QStringLiteral("userProfile");
inline const QString desingnation = QStringLiteral("desingnation");
inline const QString userType = QStringLiteral("userType");
inline const QString loginType = QStringLiteral("loginType");
inline const QString mycontract = QStringLiteral("mycontract");
inline const QString groupFlag = QStringLiteral("groupFlag");
inline const QString accountmanagment = QStringLiteral("accountmanagment");
inline const QString statusofsupply = QStringLiteral("statusofsupply");
inline const QString masterDashboardFlag = QStringLiteral("masterDashboardFlag");
inline const QString orderhistory = QStringLiteral("orderhistory");
inline const QString acquisitionTab = QStringLiteral("acquisitionTab");
inline const QString flagRedirectToWorkProgress = QStringLiteral("flagRedirectToWorkProgress");
} // namespace PrefKey

// The session as the rest of the program reads it.
namespace SessionService {
std::optional<QString> getPhone();
// The stored mobile number, "" when absent: what requests send as user_id.
QString userId();
// The stored role, "" when absent: what requests send as login_type.
QString loginType();
// True when any of these stored keys is absent (none named: mobileNo): there
// is no session to send a request for. An empty text stored counts as present.
bool noSession(const QStringList &keys = {});
} // namespace SessionService

} // namespace orvane
