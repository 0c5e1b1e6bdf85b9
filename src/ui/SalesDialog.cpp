/*
 * Maps the sales options onto a CardDialog, adds the caller's body and presents the result, so the
 * card's margins, spacing and button height are fixed here. Buttons are added through the pointer
 * that open() returns, after the dialog has been presented.
 */
#include "ui/SalesDialog.h"
#include "ui/Theme.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

// A free function, because its result is needed to construct the base class, before any member of
// SalesDialog exists.
CardDialog::Options cardOptions(const SalesDialog::Options &options)
{
    CardDialog::Options o;
    o.title = options.title;
    o.titleLook = options.darkTitle ? CardDialog::TitleLook::Band : CardDialog::TitleLook::HeadingRule;
    o.titleMargins = QMargins(16, 12, 12, 12);
    o.closeIcon = options.cancelIcon;
    o.width = options.width;
    o.bodyMargins = QMargins();
    o.bodySpacing = 0;
    o.buttonsFill = true;
    o.buttonMargins = QMargins(16, 10, 16, 16);
    o.buttonSpacing = 12;
    o.buttonHeight = 42;
    o.closeOnOutsideTap = options.closeOnOutsideTap;
    o.standAloneSize = QSize(900, 650);
    o.objectName = options.objectName.isEmpty() ? QStringLiteral("SalesDialog") : options.objectName;
    return o;
}

} // namespace

SalesDialog *SalesDialog::open(QWidget *context, const Options &options, QWidget *body)
{
    auto *d = new SalesDialog(context, options);
    d->m_body = body;
    // The qualified call is needed: the unqualified body() is SalesDialog's own, which returns the
    // caller's widget and not the card's layout. A null body leaves the card without content.
    if (body)
        d->CardDialog::body()->addWidget(body);
    d->present();
    return d;
}

SalesDialog::SalesDialog(QWidget *context, const Options &options) : CardDialog(context, cardOptions(options)) {}

QPushButton *SalesDialog::addButton(const QString &caption, std::function<void()> onTap, bool closes, Look look)
{
    // Look::Black has no branch below and keeps this starting value.
    ButtonLook shown = ButtonLook::black();
    if (look == Look::Red)
        shown = ButtonLook::filled(Role::Danger);
    else if (look == Look::Green)
        shown = ButtonLook::filled(Role::Success);
    else if (look == Look::Outline)
        shown = ButtonLook::outline();
    return CardDialog::addButton(caption, std::move(onTap), shown, closes);
}

} // namespace orvane::ui
