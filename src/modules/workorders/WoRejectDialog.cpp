#include "WoRejectDialog.h"

#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::workorders {

WoRejectDialog *WoRejectDialog::open(QWidget *context, const QString &remark, OnChanged onChanged, OnYes onYes)
{
    auto *d = new WoRejectDialog(context, remark, std::move(onChanged), std::move(onYes));
    d->QDialog::open();
    d->m_field->setFocus();
    return d;
}

WoRejectDialog::WoRejectDialog(QWidget *window, const QString &remark, OnChanged onChanged, OnYes onYes)
    : QDialog(window), m_onChanged(std::move(onChanged)), m_onYes(std::move(onYes))
{
    setObjectName(QStringLiteral("WoRejectDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#WoRejectDialog{background:#fff;}"));
    setFixedWidth(460);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 22, 24, 20);
    lay->setSpacing(12);
    ui::AppText::Style ts;
    ts.fontSize = 17;
    ts.wrap = true;
    ts.align = Qt::AlignCenter;
    lay->addWidget(new ui::AppText(QStringLiteral("Are you sure you want to reject this work order?"), ts, this));
    m_field = new QLineEdit(remark, this);
    m_field->setObjectName(QStringLiteral("remarkField"));
    m_field->setPlaceholderText(QStringLiteral("Please Enter Remark"));
    m_field->setMinimumHeight(40);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #9e9e9e;border-radius:6px;padding:6px 10px;font-size:15px;}"
                                          "QLineEdit:focus{border:1.5px solid #000;}"));
    lay->addWidget(m_field);
    m_error = new QLabel(QStringLiteral("(Remark Cannot Be Empty)"), this);
    m_error->setStyleSheet(QStringLiteral("color:#d32f2f;font-size:13px;"));
    m_error->hide();
    lay->addWidget(m_error);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_error->hide();
        if (m_onChanged)
            m_onChanged(t);
    });
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    auto *no = new QPushButton(QStringLiteral("NO"), this);
    auto *yesButton = new QPushButton(QStringLiteral("YES"), this);
    for (QPushButton *b : {no, yesButton}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(140, 40);
        b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:6px;font-weight:600;}"));
        row->addWidget(b);
    }
    connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(yesButton, &QPushButton::clicked, this, &WoRejectDialog::yes);
    lay->addLayout(row);
}

QString WoRejectDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

bool WoRejectDialog::press(const QString &caption)
{
    if (caption == QLatin1String("NO")) {
        done(QDialog::Rejected);
        return true;
    }
    if (caption == QLatin1String("YES")) {
        yes();
        return true;
    }
    return false;
}

void WoRejectDialog::yes()
{
    const QString remark = m_field->text();
    if (remark.isEmpty()) {
        m_error->show();
        return;
    }
    OnYes onYes = m_onYes;
    done(QDialog::Accepted);
    if (onYes)
        onYes(remark);
}

} // namespace orvane::workorders
