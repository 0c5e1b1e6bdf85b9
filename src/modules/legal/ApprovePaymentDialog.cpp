#include "modules/legal/ApprovePaymentDialog.h"

#include "modules/legal/LegalWidgets.h"
#include "modules/legal/VaultRules.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::legal {

namespace {
QWidget *approvalHeader(QToolButton **close)
{
    auto *header = new QWidget;
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(20, 14, 12, 8);
    h->addWidget(legalText(QStringLiteral("Approve Payment"), 18, 700, Qt::black, header), 1);
    *close = ui::iconButton(QStringLiteral("close"), QStringLiteral("Close"), 22, Qt::black, header);
    (*close)->setObjectName(QStringLiteral("approvalClose"));
    h->addWidget(*close);
    return header;
}
} // namespace

ApprovePaymentDialog::ApprovePaymentDialog(QWidget *context, const PlotPayemntList &payment, Choose choose)
    : CardDialog(context, QString(), false, [] {
          QToolButton *unused = nullptr;
          return approvalHeader(&unused);
      }()),
      m_payment(payment), m_choose(std::move(choose)), m_sentence(approvalSentence(payment))
{
    setObjectName(QStringLiteral("ApprovePaymentDialog"));
    if (auto *close = card()->findChild<QToolButton *>(QStringLiteral("approvalClose")))
        connect(close, &QToolButton::clicked, this, &CardDialog::finish);
    card()->setFixedSize(430, 280);
    QVBoxLayout *v = body();
    v->setContentsMargins(20, 0, 20, 20);
    v->addWidget(rule(QColor(0xBD, 0xBD, 0xBD), card()));
    v->addStretch(1);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.align = Qt::AlignCenter;
    s.wrap = true;
    auto *sentence = new ui::AppText(m_sentence, s, card());
    sentence->setObjectName(QStringLiteral("approvalSentence"));
    v->addWidget(sentence);
    v->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(choice(QStringLiteral("DECLINE"), QStringLiteral("3"), QStringLiteral("background:#8b1a1a;color:#fff;")));
    buttons->addWidget(choice(QStringLiteral("HOLD"), QStringLiteral("2"), QStringLiteral("background:#f2b01e;color:#000;")));
    buttons->addWidget(choice(QStringLiteral("APPROVE"), QStringLiteral("1"), QStringLiteral("background:#2e7d32;color:#fff;")));
    v->addLayout(buttons);
}

QPushButton *ApprovePaymentDialog::choice(const QString &caption, const QString &status, const QString &style)
{
    auto *b = new QPushButton(caption, card());
    b->setObjectName(QStringLiteral("approval") + caption);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(124, 44);
    b->setStyleSheet(QStringLiteral("QPushButton{%1border:none;border-radius:6px;font-size:15px;font-weight:700;}"
                                    "QPushButton:disabled{background:#bdbdbd;color:#fff;}")
                         .arg(style));
    connect(b, &QPushButton::clicked, this, [this, status] {
        if (m_busy || finished())
            return;
        setBusy(true);
        if (m_choose)
            m_choose(status);
    });
    m_buttons.append(b);
    return b;
}

bool ApprovePaymentDialog::press(const QString &caption)
{
    for (QPushButton *b : std::as_const(m_buttons))
        if (b->text() == caption && b->isEnabled()) {
            b->click();
            return true;
        }
    return false;
}

void ApprovePaymentDialog::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b : std::as_const(m_buttons))
        b->setEnabled(!busy);
}

} // namespace orvane::legal
