/*
 * Builds the card of a sales dialog and sends its ways of closing through one method, finish().
 * The constructor stacks title bar, body and button row; callers get the dialog from open() and
 * then add buttons, whose handlers run on a click. Escape and outside taps arrive in reject() and
 * outsideTapped(), which obey closeOnOutsideTap, while the cross and closing buttons call finish()
 * directly. m_done marks a closed dialog, so that clicks arriving before its deletion have no
 * effect.
 */
#include "modules/sales/SalesDialog.h"

#include "modules/sales/SalesCommon.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::sales {

SalesDialog *SalesDialog::open(QWidget *context, const Options &options, QWidget *body)
{
    auto *d = new SalesDialog(context ? context->window() : nullptr, options, body);
    // The qualified name is needed because the static open() hides the base method.
    // QDialog::open() returns at once, so callers learn of the closing through finished() or their
    // button handlers.
    d->QDialog::open();
    return d;
}

SalesDialog::SalesDialog(QWidget *window, const Options &options, QWidget *body) : OverlayDialog(window, QSize(900, 650)), m_options(options)
{
    setObjectName(options.objectName.isEmpty() ? QStringLiteral("SalesDialog") : options.objectName);

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("salesDialogCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The rules select by object name, so the name given to the bar below decides whether it turns
    // black. Its upper corners repeat the card's radius of 10 so that they don't stick out.
    m_card->setStyleSheet(QStringLiteral("#salesDialogCard{background:#fff;border-radius:10px;}"
                                         "#salesDialogTitle{background:#000;border-top-left-radius:10px;border-top-right-radius:10px;}"));
    if (options.width > 0)
        m_card->setFixedWidth(options.width);
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Without a title there is no bar, and so no cross either, even when cancelIcon is set.
    if (!options.title.isEmpty()) {
        auto *bar = new QWidget(m_card);
        bar->setObjectName(options.darkTitle ? QStringLiteral("salesDialogTitle") : QStringLiteral("salesDialogHeading"));
        bar->setAttribute(Qt::WA_StyledBackground);
        auto *tl = new QHBoxLayout(bar);
        tl->setContentsMargins(16, 12, 12, 12);
        auto *title = salesText(options.title, 17, 700, options.darkTitle ? QColor(Qt::white) : QColor(Qt::black), bar, true,
                                options.cancelIcon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        tl->addWidget(title, 1);
        if (options.cancelIcon) {
            auto *cancel = ui::iconButton(QStringLiteral("close"), QStringLiteral("Close"), 22,
                                          options.darkTitle ? QColor(Qt::white) : QColor(Qt::black), bar);
            cancel->setObjectName(QStringLiteral("cancelIcon"));
            // Connected to finish() and not reject(), so the cross also works when
            // closeOnOutsideTap is off.
            connect(cancel, &QToolButton::clicked, this, &SalesDialog::finish);
            tl->addWidget(cancel);
        }
        v->addWidget(bar);
        if (!options.darkTitle)
            v->addWidget(divider(m_card, QColor(0xBD, 0xBD, 0xBD)));
    }
    m_body = body;
    if (body) {
        // The card becomes the body's parent, so the body is destroyed together with the dialog.
        body->setParent(m_card);
        v->addWidget(body, 1);
    }
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setContentsMargins(16, 10, 16, 16);
    m_buttonRow->setSpacing(12);
    v->addLayout(m_buttonRow);
    outer->addWidget(m_card, 0, Qt::AlignCenter);
}

QPushButton *SalesDialog::addButton(const QString &caption, std::function<void()> onTap, bool closes, Look look)
{
    QPushButton *b = nullptr;
    switch (look) {
    case Look::Outline:
        b = outlineButton(caption, Qt::black, m_card, 15);
        b->setFixedHeight(42);
        break;
    case Look::Red:
    case Look::Green:
    case Look::Black: {
        b = blackBar(caption, 42, m_card, 15);
        const QString fill = look == Look::Red ? QStringLiteral("#D32F2F") : look == Look::Green ? QStringLiteral("#2E7D32")
                                                                                                 : QStringLiteral("#000");
        // Relies on blackBar() writing exactly "background:#000;"; without that text nothing is
        // replaced, and colour and rounding are both lost. Look::Black passes through here as
        // well, to get the rounded corners.
        b->setStyleSheet(b->styleSheet().replace(QStringLiteral("background:#000;"), QStringLiteral("background:%1;border-radius:6px;").arg(fill)));
        break;
    }
    }
    b->setMinimumWidth(110);
    m_buttonRow->addWidget(b, 1);
    // The caption is the key: a second button with the same caption stays in the row beside the
    // first, but button() and press() then find the later one.
    m_buttons.insert(caption, b);
    connect(b, &QPushButton::clicked, this, [this, onTap = std::move(onTap), closes] {
        if (m_done)
            return;
        // Closing comes before onTap, so the handler can open another dialog with this one already
        // hidden. The deletion is deferred, which keeps the captured onTap alive for the call.
        if (closes)
            finish();
        if (onTap)
            onTap();
    });
    return b;
}

bool SalesDialog::press(const QString &caption)
{
    QPushButton *b = m_buttons.value(caption);
    // An unknown caption yields a null pointer from the hash. A dialog already closed refuses the
    // press too.
    if (!b || !b->isEnabled() || m_done)
        return false;
    b->click();
    return true;
}

void SalesDialog::finish()
{
    if (m_done)
        return;
    // Set before done(), because a handler of finished() may call finish() again. The result is
    // Rejected whichever button was pressed, so it can't tell a caller what was chosen.
    m_done = true;
    QDialog::done(QDialog::Rejected); // hides, emits finished() and deletes (WA_DeleteOnClose)
}

void SalesDialog::reject()
{
    // QDialog sends both Escape and a window close here. The option is read at this moment, so
    // setCloseOnOutsideTap() also affects a dialog that is already open.
    if (m_options.closeOnOutsideTap)
        finish();
}

void SalesDialog::outsideTapped()
{
    if (m_options.closeOnOutsideTap)
        finish();
}

} // namespace orvane::sales
