/*
 * Builds a titled card in the middle of an overlay and controls how it closes. Escape and a tap
 * outside arrive through separate methods, but both obey m_outside and end in finish(), which
 * emits closed() once and then ends the dialog.
 */
#include "modules/legal/CardDialog.h"

#include "ui/kit/Kit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvane::legal {

CardDialog::CardDialog(QWidget *context, const QString &title, bool closeOnOutsideTap, QWidget *extraHeader)
    : ui::OverlayDialog(context ? context->window() : nullptr, QSize(1100, 700)), m_outside(closeOnOutsideTap)
{
    setObjectName(QStringLiteral("CardDialog"));

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#overlayCard{background:#fff;border-radius:10px;}"
                                         "#overlayTitle{background:#000;color:#fff;border-top-left-radius:10px;"
                                         "border-top-right-radius:10px;}"));
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // An extra header replaces the title band even when a title was given; title() then returns
    // empty text, as no label exists.
    if (extraHeader) {
        extraHeader->setParent(m_card);
        v->addWidget(extraHeader);
    } else if (!title.isEmpty()) {
        m_title = new QLabel(title, m_card);
        m_title->setObjectName(QStringLiteral("overlayTitle"));
        // Keeps a title that contains markup characters from being read as rich text.
        m_title->setTextFormat(Qt::PlainText);
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setWordWrap(true);
        m_title->setMinimumHeight(48);
        m_title->setContentsMargins(16, 10, 16, 10);
        QFont f(ui::appFontFamily());
        f.setPixelSize(17);
        f.setWeight(QFont::DemiBold);
        m_title->setFont(f);
        v->addWidget(m_title);
    }
    auto *content = new QWidget(m_card);
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(20, 16, 20, 20);
    m_body->setSpacing(10);
    v->addWidget(content);
    // The card keeps its own size in the middle of the dimmed window.
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    setCard(m_card);
}

QString CardDialog::title() const { return m_title ? m_title->text() : QString(); }

void CardDialog::present() { QDialog::open(); }

void CardDialog::finish()
{
    if (m_done)
        return;
    // Set before the signal, so a slot on closed() that calls finish() again returns at once
    // instead of looping.
    m_done = true;
    Q_EMIT closed();
    QDialog::done(QDialog::Rejected); // hides, and deletes (WA_DeleteOnClose)
}

// QDialog calls this for Escape. Without the override the key would close a dialog that is meant
// to stay open.
void CardDialog::reject()
{
    if (m_outside)
        finish();
}

void CardDialog::outsideTapped()
{
    if (m_outside)
        finish();
}

} // namespace orvane::legal
