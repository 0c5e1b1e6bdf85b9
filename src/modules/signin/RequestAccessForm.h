#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "ui/CustomLoading.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orvane::signin {

// A developer firm without an account asks for one. Nothing is sent anywhere
// and nothing is kept: the form checks its fields, waits a second and thanks
// the user.
class RequestAccessForm : public QWidget {
    Q_OBJECT
public:
    explicit RequestAccessForm(QWidget *parent = nullptr);

    struct Choice {
        QString caption;
        QString code;
    };
    static const QList<Choice> &companySizes();
    static const QList<Choice> &features();

    // The checks of the three checked fields: the error text, or nothing.
    static std::optional<QString> checkName(const QString &text);
    static std::optional<QString> checkMobile(const QString &text);
    static std::optional<QString> checkEmail(const QString &text);

    QLineEdit *field(const QString &caption) const { return m_fields.value(caption); }
    QString errorOf(const QString &caption) const;
    QCheckBox *sizeBox(const QString &caption) const;
    QCheckBox *featureBox(const QString &caption) const;
    QString chosenSize() const { return m_sizeCode; }
    QStringList chosenFeatures() const { return m_featureCodes; }

    // What a tap on the bottom band does.
    void requestAccess();

    static constexpr int waitMs = 1000;

private:
    QWidget *textRow(const QString &caption, const QString &question, QWidget *parent);
    bool validate();

    QMap<QString, QLineEdit *> m_fields;
    QMap<QString, QLabel *> m_errors;
    QList<QCheckBox *> m_sizeBoxes;
    QList<QCheckBox *> m_featureBoxes;
    QString m_sizeCode;
    QStringList m_featureCodes; // in the order they were ticked
    // The one-second wait belongs to the form: it ends when the form closes.
    QTimer m_wait;
    ui::LoadingGuard m_loading;
};

} // namespace orvane::signin
