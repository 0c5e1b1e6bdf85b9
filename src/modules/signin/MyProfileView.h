#pragma once

#include <QWidget>

class QPushButton;

namespace orvane::signin {

class ProfileAvatar;

// The signed-in user's stored identity, with logout and account deletion.
class MyProfileView : public QWidget {
    Q_OBJECT
public:
    explicit MyProfileView(QWidget *parent = nullptr);

    // The value shown under a caption ("NAME", "DESIGNATION", ...).
    QString valueOf(const QString &caption) const;
    ProfileAvatar *avatar() const { return m_avatar; }

    static QString logoutQuestion();
    static QString deleteQuestion();

private:
    void fetchMyProfile();
    void askLogout();
    void askDelete();
    void submitDeleteAccount();

    ProfileAvatar *m_avatar = nullptr;
    QWidget *m_groups = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace orvane::signin
