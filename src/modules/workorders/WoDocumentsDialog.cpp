#include "WoDocumentsDialog.h"

#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::workorders {

WoDocumentsDialog *WoDocumentsDialog::open(QWidget *context, const QList<ArrWoDoc> &documents, OnDocument onDocument)
{
    auto *d = new WoDocumentsDialog(context ? context->window() : nullptr, documents, std::move(onDocument));
    d->QDialog::open();
    return d;
}

WoDocumentsDialog::WoDocumentsDialog(QWidget *window, const QList<ArrWoDoc> &documents, OnDocument onDocument)
    : OverlayDialog(window), m_onDocument(std::move(onDocument))
{
    setObjectName(QStringLiteral("WoDocumentsDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    setCard(m_card);
    m_card->setObjectName(QStringLiteral("woDocsCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setFixedWidth(520);
    m_card->setStyleSheet(QStringLiteral("#woDocsCard{background:#fff;border-radius:10px;}"
                                         "#woDocsTitle{background:#000;border-top-left-radius:10px;border-top-right-radius:10px;}"));
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    auto *v = new QVBoxLayout(m_card);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(8);
    auto *title = new QWidget(m_card);
    title->setObjectName(QStringLiteral("woDocsTitle"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(46);
    auto *tl = new QHBoxLayout(title);
    ui::AppText::Style ts;
    ts.fontSize = 17;
    ts.weight = 700;
    ts.color = Qt::white;
    ts.align = Qt::AlignCenter;
    tl->addWidget(new ui::AppText(QStringLiteral("WORK ORDER'S"), ts, title));
    v->addWidget(title);

    auto *list = new QWidget(m_card);
    auto *ll = new QVBoxLayout(list);
    ll->setContentsMargins(20, 4, 20, 4);
    ll->setSpacing(0);
    for (int i = 0; i < documents.size(); ++i) {
        const ArrWoDoc &doc = documents.at(i);
        auto *row = new QPushButton(list);
        row->setObjectName(QStringLiteral("woDocument"));
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(40);
        row->setStyleSheet(QStringLiteral("QPushButton{border:none;border-bottom:1px solid #e0e0e0;background:transparent;text-align:left;}"
                                          "QPushButton:hover{background:#f5f5f5;}"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(4, 0, 4, 0);
        ui::AppText::Style ns;
        ns.fontSize = 15;
        ns.underline = true;
        ns.color = QColor(0x1e, 0x6f, 0xd9);
        auto *name = new ui::AppText(doc.file_name.value_or(QString()), ns, row);
        auto *date = new ui::AppText(QStringLiteral("(") + doc.created_at.value_or(QString()) + QStringLiteral(")"), 14, row);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(date)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(name, 1);
        rl->addWidget(date);
        connect(row, &QPushButton::clicked, this, [this, i] { tapDocument(i); });
        ll->addWidget(row);
        m_rows.append(row);
    }
    v->addWidget(list);
    auto *ok = new ui::SimpleButton(QStringLiteral("OK"), m_card, [this] { finish(); });
    ok->setFixedWidth(200);
    v->addWidget(ok, 0, Qt::AlignHCenter);
}

void WoDocumentsDialog::tapDocument(int index)
{
    if (!m_done && index >= 0 && index < m_rows.size() && m_onDocument)
        m_onDocument(this, index);
}

void WoDocumentsDialog::finish()
{
    if (m_done)
        return;
    m_done = true;
    QDialog::done(QDialog::Rejected);
}

void WoDocumentsDialog::outsideTapped()
{
    finish();
}

} // namespace orvane::workorders
