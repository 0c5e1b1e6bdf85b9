/*
 * Asks for a remark before a rejection and reports through two callbacks: one at every edit, one
 * when YES is accepted. The caller gets control back as soon as the dialog is shown, so the
 * outcome arrives only through them. A real click and press() end in the same code, and closing
 * the dialog destroys it.
 */
#include "WoRejectDialog.h"

#include "WoWidgets.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::workorders {

// The returned pointer is valid only until the dialog closes, because of WA_DeleteOnClose; a
// caller that keeps it needs a QPointer.
WoRejectDialog *WoRejectDialog::open(QWidget *context, const QString &remark, OnChanged onChanged, OnYes onYes)
{
    auto *d = new WoRejectDialog(context, remark, std::move(onChanged), std::move(onYes));
    // The qualified name is needed because this class's static open() hides the one in QDialog.
    // The base version shows the dialog modally and returns without waiting.
    d->QDialog::open();
    d->m_field->setFocus();
    return d;
}

WoRejectDialog::WoRejectDialog(QWidget *window, const QString &remark, OnChanged onChanged, OnYes onYes)
    : QDialog(window), m_onChanged(std::move(onChanged)), m_onYes(std::move(onYes))
{
    setObjectName(QStringLiteral("WoRejectDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::setLook(this, ui::Look(QStringLiteral("#WoRejectDialog")).fill(ui::Role::Card));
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
    ui::setLook(m_field, woFieldLook(QStringLiteral("QLineEdit"), 6)
                             .padding(6, 10)
                             .font(ui::Theme::Size::Medium)
                             .on(QStringLiteral(":focus"), woFocusLook()));
    lay->addWidget(m_field);
    m_error = new QLabel(QStringLiteral("(Remark Cannot Be Empty)"), this);
    ui::setLook(m_error, ui::Look().ink(ui::Role::Danger).font(ui::Theme::Size::Small));
    m_error->hide();
    lay->addWidget(m_error);
    // Connected after the field was given its starting text, so onChanged reports edits only, not
    // the remark passed in. Any edit also withdraws the error.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_error->hide();
        if (m_onChanged)
            m_onChanged(t);
    });
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    // Filled, rounded 6, as wide as the caption (at least the minimum size).
    const ui::ButtonShape shape =
        ui::ButtonShape().tall(0).corners(6).pad(0, 0).text(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold).hugging();
    auto *no = new ui::PrimaryButton(QStringLiteral("NO"), this, {}, shape);
    auto *yesButton = new ui::PrimaryButton(QStringLiteral("YES"), this, {}, shape);
    for (QPushButton *b : {no, yesButton}) {
        b->setMinimumSize(140, 40);
        row->addWidget(b);
    }
    connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(yesButton, &QPushButton::clicked, this, &WoRejectDialog::yes);
    lay->addLayout(row);
}

// isHidden() reflects the hide() and show() calls on the label itself, so the result does not
// depend on the dialog being on screen, as isVisible() would.
QString WoRejectDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

// Presses a button by its caption. True means the caption was known, not that the dialog closed:
// "YES" with an empty remark returns true and leaves it open.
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
    // The callback is copied and the remark is already a local, so nothing after done() touches
    // the dialog, which deletes itself on closing. Closing first also means that whatever onYes
    // opens does not appear on top of this dialog.
    OnYes onYes = m_onYes;
    done(QDialog::Accepted);
    if (onYes)
        onYes(remark);
}

} // namespace orvane::workorders
