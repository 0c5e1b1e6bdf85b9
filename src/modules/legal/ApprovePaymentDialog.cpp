/*
 * Shows the sentence for one payment and three buttons, each of which hands its status text to the
 * caller's callback. The dialog locks its buttons before the callback runs and does not unlock or
 * close itself afterwards, so the caller has to call setBusy(false) or close it.
 */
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
ui::CardDialog::Options approvalDialogOptions()
{
    // Starts from the module's common options, so only what differs for this dialog is set below.
    ui::CardDialog::Options o = legalDialogOptions(QStringLiteral("Approve Payment"), false);
    o.titleLook = ui::CardDialog::TitleLook::Heading;
    o.titleSize = 18;
    o.titleWeight = 700;
    o.titleHeight = 0;
    o.titleMargins = QMargins(20, 14, 12, 8);
    o.closeIcon = true;
    o.bodyMargins = QMargins(20, 0, 20, 0);
    o.buttonMargins = QMargins(20, 10, 20, 20);
    o.buttonSpacing = 10;
    o.buttonWidth = 124;
    return o;
}
} // namespace

ApprovePaymentDialog::ApprovePaymentDialog(QWidget *context, const PlotPayemntList &payment, Choose choose)
    : ui::CardDialog(context, approvalDialogOptions()), m_payment(payment), m_choose(std::move(choose)),
      m_sentence(approvalSentence(payment))
{
    setObjectName(QStringLiteral("ApprovePaymentDialog"));
    // The icon is made by the base class under a general name; the test covers a card without one.
    if (auto *close = card()->findChild<QToolButton *>(QStringLiteral("cancelIcon")))
        close->setObjectName(QStringLiteral("approvalClose"));
    card()->setFixedSize(430, 280);
    QVBoxLayout *v = body();
    v->addWidget(rule(ui::Theme::color(ui::Role::SoftOutline), card()));
    v->addStretch(1);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.align = Qt::AlignCenter;
    s.wrap = true;
    auto *sentence = new ui::AppText(m_sentence, s, card());
    sentence->setObjectName(QStringLiteral("approvalSentence"));
    v->addWidget(sentence);
    v->addStretch(1);
    addChoice(QStringLiteral("DECLINE"), QStringLiteral("3"), ButtonLook::filled(ui::Role::LegalDecline));
    addChoice(QStringLiteral("HOLD"), QStringLiteral("2"), ButtonLook::filled(ui::Role::LegalHold, ui::Role::Ink));
    addChoice(QStringLiteral("APPROVE"), QStringLiteral("1"), ButtonLook::filled(ui::Role::Success));
}

void ApprovePaymentDialog::addChoice(const QString &caption, const QString &status, const ButtonLook &look)
{
    // The status is captured by value because the click comes long after addChoice() has returned.
    QPushButton *b = addButton(caption, [this, status] {
        if (m_busy)
            return;
        // Set before the callback, so a callback that finishes at once can release the buttons
        // again without being overruled here.
        setBusy(true);
        if (m_choose)
            m_choose(status);
    }, look);
    b->setObjectName(QStringLiteral("approval") + caption);
}

void ApprovePaymentDialog::setBusy(bool busy)
{
    // Buttons are found through their captions, so captions must stay distinct.
    m_busy = busy;
    for (const QString &caption : buttonTexts())
        button(caption)->setEnabled(!busy);
}

} // namespace orvane::legal
