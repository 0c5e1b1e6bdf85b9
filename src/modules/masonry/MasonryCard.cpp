/*
 * Builds the widgets of one masonry item card from its record. The constructor only sets up the
 * frame and its tap handler; bind() then fills a single body widget, and adds the drawings and
 * check items through buildOpenPart() when the card is open. Clicks are reported through the
 * shared MasonryCardActions as positions, not records, so the receiver must index the same lists
 * in the same order. The card keeps only a pointer to those actions and reads it at click time, so
 * the struct must outlive the card, while a callback left empty simply makes its click do nothing.
 */
#include "modules/masonry/MasonryCard.h"

#include "ui/SalesKit.h"
#include "ui/StructureCardKit.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvane::masonry {

// Only head 0 takes its label from the record, and it is empty when the item has no heads. Index 1
// gives the internal plaster, and any other index falls through to the external one. The open part
// prints each head's own head_title instead, so the two places can show different words for the
// same head.
QString headLabel(const MasonryDetail &item, int index)
{
    if (index == 0)
        return item.masonry_check.isEmpty() ? QString() : textOf(item.masonry_check.first().head_title);
    if (index == 1)
        return QStringLiteral("Internal Plaster");
    return QStringLiteral("External Plaster");
}

MasonryCard::MasonryCard(const MasonryCardActions *actions, QWidget *parent) : ui::TapFrame(parent), m_actions(actions)
{
    setObjectName(QStringLiteral("masonryCard"));
    setProperty("expanded", false);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The position is -1 until the first bind(), so a tap on a card that has no record yet is
    // ignored.
    setOnTap([this] {
        if (m_actions->toggle && m_position >= 0)
            m_actions->toggle(m_position);
    });
}

void MasonryCard::bind(const MasonryDetail &item, int position, bool open)
{
    m_position = position;
    m_open = open;
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, so the style is
    // taken off and put on again. This is done only when the state flips, as rebinding a recycled
    // card often leaves it as it was.
    if (property("expanded").toBool() != open) {
        setProperty("expanded", open);
        style()->unpolish(this);
        style()->polish(this);
    }
    // Deleting the old body also removes it from the layout, along with its child widgets and
    // their connections, so the card holds one body at a time. On the first bind the pointer is
    // null and the delete does nothing.
    delete m_body;
    m_body = new QWidget(this);
    m_body->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    layout()->addWidget(m_body);

    auto *lay = new QVBoxLayout(m_body);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->setSpacing(6);
    using ui::cardLabel;

    lay->addLayout(ui::cardTitleRow(textOf(item.masonry_no), textOf(item.complet_titile), textOf(item.complet_status), m_body));
    if (!textOf(item.error_title).isEmpty()) {
        auto *e = cardLabel(textOf(item.error_title), 13, 600, ui::Theme::color(ui::Role::Danger), m_body);
        e->setObjectName(QStringLiteral("errorTitle"));
        lay->addWidget(e);
    }
    lay->addWidget(cardLabel(QStringLiteral("Est Deadline - ") + textOf(item.est_complet_date), 14, 400, Qt::black, m_body));

    // Completion at the left, the three head marks at the right.
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    if (!textOf(item.completed_date).isEmpty())
        left->addWidget(cardLabel(QStringLiteral("Completed on - ") + textOf(item.completed_date), 14, 400, Qt::black, m_body));
    // The stretch keeps the completion date at the top when the heads column beside it is taller.
    left->addStretch(1);
    row->addLayout(left, 1);
    auto *heads = new QVBoxLayout;
    heads->setSpacing(4);
    // An item with fewer heads shows only the heads it has.
    for (int i = 0; i < qMin(3, int(item.masonry_check.size())); ++i) {
        // Any value except "0" counts as done, an empty one included. The check items in the open
        // part work the other way round and need an exact "1".
        const bool done = item.masonry_check.at(i).head_check != QStringLiteral("0");
        auto *h = new QHBoxLayout;
        h->setSpacing(8);
        h->addStretch(1);
        auto *label = cardLabel(headLabel(item, i), 13, 500, Qt::black, m_body);
        label->setObjectName(QStringLiteral("headLabel"));
        h->addWidget(label);
        auto *mark = ui::markLabel(done ? ui::Mark::Check : ui::Mark::Circle, 18, m_body);
        mark->setObjectName(done ? QStringLiteral("headDone") : QStringLiteral("headOpen"));
        h->addWidget(mark);
        heads->addLayout(h);
    }
    row->addLayout(heads);
    lay->addLayout(row);

    auto *checklist = new QHBoxLayout;
    checklist->setSpacing(6);
    checklist->addStretch(1);
    // Here too, anything other than "0" shows the mark.
    if (item.check_list_flag != QStringLiteral("0")) {
        auto *mark = ui::markLabel(ui::Mark::Check, 20, m_body);
        mark->setObjectName(QStringLiteral("checklistMark"));
        checklist->addWidget(mark);
    }
    auto *cb = ui::cardOutlineButton(QStringLiteral("         Checklist         "), QStringLiteral("rccOutline"), m_body);
    connect(cb, &QPushButton::clicked, this, [this] {
        if (m_actions->checklist)
            m_actions->checklist(m_position);
    });
    checklist->addWidget(cb);
    lay->addLayout(checklist);

    // A missing count shows no line.
    if (const QString count = textOf(item.issue_report); !count.isEmpty() && count != QLatin1String("0")) {
        auto *issues = new QHBoxLayout;
        issues->setSpacing(6);
        issues->addWidget(ui::markLabel(ui::Mark::Warning, 18, m_body));
        auto *t = cardLabel(count + QStringLiteral(" issues Reported"), 13, 600, ui::Theme::color(ui::Role::Danger), m_body);
        t->setObjectName(QStringLiteral("issueLine"));
        issues->addWidget(t);
        issues->addStretch(1);
        lay->addLayout(issues);
    }
    if (open)
        buildOpenPart(lay, m_body, item);
    lay->addWidget(ui::divider(m_body));
}

// Adds the drawing rows first, then each head with its checks. It reads m_position, so bind() must
// have stored the new position before calling it.
void MasonryCard::buildOpenPart(QVBoxLayout *lay, QWidget *host, const MasonryDetail &item)
{
    // The open part takes its own clicks: a tap there does not close the card.
    auto *section = new ui::TapFrame(host);
    section->setObjectName(QStringLiteral("expandedSection"));
    auto *v = new QVBoxLayout(section);
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(6);
    v->addLayout(ui::drawingsHeader(section));
    // The callbacks below keep this copy. It stays equal to m_position because every bind()
    // replaces the body and the callbacks with it.
    const int pos = m_position;
    for (int i = 0; i < item.drawings.size(); ++i) {
        const Drawing &d = item.drawings.at(i);
        ui::DrawingRowSpec spec;
        spec.title = textOf(d.drawing_title);
        spec.submitReport = textOf(d.submit_report);
        spec.verify = textOf(d.verify);
        spec.issuse = textOf(d.issuse);
        spec.openWhenInactive = true;
        spec.reserveIssuesRoom = true;
        spec.onIssues = [this, pos, i] {
            if (m_actions->drawingIssues)
                m_actions->drawingIssues(pos, i);
        };
        spec.onRevisions = [this, pos, i] {
            if (m_actions->revisions)
                m_actions->revisions(pos, i);
        };
        spec.onWarning = [this, pos, i] {
            if (m_actions->warningMark)
                m_actions->warningMark(pos, i);
        };
        auto *row = ui::drawingRow(spec, section);
        v->addWidget(row);
    }
    // All heads are listed here, while the summary above stops at three: an item with five heads
    // shows three marks but five titles.
    for (int h = 0; h < item.masonry_check.size(); ++h) {
        const MasonryCheck &head = item.masonry_check.at(h);
        auto *title = ui::cardLabel(textOf(head.head_title).toUpper(), 13, 700, ui::Theme::color(ui::Role::DarkInk), section);
        title->setObjectName(QStringLiteral("headTitle"));
        title->setContentsMargins(0, 8, 0, 0);
        v->addWidget(title);
        for (int c = 0; c < head.inner_block.size(); ++c) {
            const InnerBlock &b = head.inner_block.at(c);
            // Dividers go between checks only, so three checks get two.
            if (c > 0)
                v->addWidget(ui::divider(section));
            // The check index restarts at 0 under each head, so a row is identified by both
            // numbers: the second check of the third head reports h = 2, c = 1.
            v->addWidget(ui::checkRow(textOf(b.check_title), b.check_status_ok == QStringLiteral("1"),
                                       QStringLiteral("checkItemRow"),
                                       [this, pos, h, c] {
                                           if (m_actions->checkItem)
                                               m_actions->checkItem(pos, h, c);
                                       },
                                       section));
        }
    }
    lay->addWidget(section);
}

} // namespace orvane::masonry
