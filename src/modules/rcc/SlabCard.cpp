/*
 * Builds and rebuilds the card of one slab from its record. bind() copies the slab, replaces the
 * body through buildBody() and, when asked, adds the expanded section, which setExpanded() creates
 * and removes on its own. Whether the card is expanded is not stored apart: it is the presence of
 * m_expanded, with the "expanded" property kept in step for the style. Taps and buttons change
 * nothing here; they call the functions in the shared SlabCardActions, and its owner decides what
 * follows.
 */
#include "modules/rcc/SlabCard.h"

#include "modules/rcc/RccCommon.h"
#include "ui/StructureCardKit.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace orvane::rcc {

int issueCount(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < 1 || d != std::floor(d) || d > 1e9)
        return 0;
    return int(d);
}

// The actions are kept as a plain pointer and not copied: they must not be null and must outlive
// the card. Each function is tested when it is used, so it may be left empty or be filled in after
// the card is made.
SlabCard::SlabCard(const SlabCardActions *actions, QWidget *parent) : ui::TapFrame(parent), m_actions(actions)
{
    setObjectName(QStringLiteral("slabCard"));
    setProperty("expanded", false);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setOnTap([this] {
        if (m_actions->toggle)
            m_actions->toggle(m_position);
    });
}

SlabCard::SlabCard(const SlabDetail &slab, int position, bool showSupplies, const SlabCardActions *actions, QWidget *parent)
    : SlabCard(actions, parent)
{
    bind(slab, position, showSupplies, false);
}

// May be called any number of times on the same card. The new slab, position and supplies flag
// must be stored first, since buildBody() and buildExpanded() read the members.
void SlabCard::bind(const SlabDetail &slab, int position, bool showSupplies, bool expanded)
{
    m_slab = slab;
    m_position = position;
    m_showSupplies = showSupplies;
    // The list recycles its cards: the body is made again for this slab (the
    // old one goes once its events are done).
    for (QWidget *old : {m_body.data(), m_expanded.data()}) {
        if (!old)
            continue;
        // Hidden and detached now, so the old body leaves the layout before the new one is added.
        // Deletion waits for the event loop because a click on one of its own buttons may have led
        // here, and that button must survive its handler.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // The old section still exists until its deferred deletion, so the guarded pointer would not
    // be null by itself. isExpanded() would then stay true and the setExpanded(true) at the end
    // would return without building anything.
    m_expanded = nullptr;
    setProperty("expanded", false);
    // Style rules that depend on a property are not looked up again when it changes; unpolishing
    // and polishing the card forces that.
    style()->unpolish(this);
    style()->polish(this);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("slabBody"));
    m_layout->addWidget(m_body);
    auto *lay = new QVBoxLayout(m_body);
    lay->setContentsMargins(16, 12, 16, 12);
    lay->setSpacing(6);
    m_content = lay;
    buildBody();
    m_body->show(); // at once, not on a later turn: the card is measured with it
    if (expanded)
        setExpanded(true);
}

void SlabCard::buildBody()
{
    const SlabDetail &slab = m_slab;
    QWidget *const body = m_body;
    QVBoxLayout *const layout = m_content;
    // Title row: number, completion title, status mark.
    layout->addLayout(ui::cardTitleRow(slab.slab_no, slab.complet_titile.value_or(QString()), slab.complet_status, body));

    if (!slab.error_title.isEmpty())
        layout->addWidget(ui::cardLabel(slab.error_title, 13, 600, ui::Theme::color(ui::Role::Danger), body));
    layout->addWidget(ui::cardLabel(QStringLiteral("Est Deadline - ") + slab.est_complet_date, 14, 400, Qt::black, body));

    // Completion at the left, the slab's buttons at the right.
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    if (!slab.completed_date.isEmpty()) {
        left->addWidget(ui::cardLabel(QStringLiteral("Completed on - ") + slab.completed_date, 14, 400, Qt::black, body));
        const QString delay = getDelayText(slab.est_complet_date, slab.completed_date);
        auto *delayLabel = ui::cardLabel(delay, 12, 400, ui::Theme::color(ui::Role::MutedInk), body);
        delayLabel->setObjectName(QStringLiteral("delayText"));
        left->addWidget(delayLabel);
    }
    left->addStretch(1);
    row->addLayout(left, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    // Adds a button that opens the screen named by key. The position is read at the click. A lead
    // widget, used for the checklist mark, sits directly left of its button, and the stretch
    // pushes both to the right edge.
    auto addButton = [&](QPushButton *b, const QString &key, QWidget *lead = nullptr) {
        b->setMinimumWidth(190);
        connect(b, &QPushButton::clicked, this, [this, key] {
            if (m_actions->open)
                m_actions->open(m_position, key);
        });
        if (lead) {
            auto *h = new QHBoxLayout;
            h->setSpacing(6);
            h->addStretch(1);
            h->addWidget(lead);
            h->addWidget(b);
            buttons->addLayout(h);
        } else {
            buttons->addWidget(b, 0, Qt::AlignRight);
        }
    };
    addButton(ui::cardOutlineButton(QStringLiteral("Daily Progress Report"), QStringLiteral("rccOutline"), body),
              QStringLiteral("DailyProgressReport"));
    if (m_showSupplies)
        addButton(ui::cardOutlineButton(QStringLiteral("Order Supplies"), QStringLiteral("rccOutline"), body),
                  QStringLiteral("Supplies"));
    QLabel *checkMark = nullptr;
    // Only "0" hides the mark; a flag the server left out shows it.
    if (slab.check_list_flag.value_or(QString()) != QLatin1String("0")) {
        checkMark = ui::markLabel(ui::Mark::Check, 20, body);
        checkMark->setObjectName(QStringLiteral("checklistMark"));
    }
    addButton(ui::cardOutlineButton(QStringLiteral("Checklist"), QStringLiteral("rccOutline"), body),
              QStringLiteral("CheckListScreen"), checkMark);
    row->addLayout(buttons);
    layout->addLayout(row);

    // Compared as text, not through issueCount() like the slab status count below, so "0.0" would
    // still show this line.
    if (slab.issue_report != QLatin1String("0")) {
        auto *issues = new QHBoxLayout;
        issues->setSpacing(6);
        issues->addWidget(ui::markLabel(ui::Mark::Warning, 18, body));
        issues->addWidget(ui::cardLabel(slab.issue_report + QStringLiteral(" issues Reported"), 13, 600, ui::Theme::color(ui::Role::Danger), body));
        issues->addStretch(1);
        layout->addLayout(issues);
    }
    // Offered on the first card of the list only.
    if (m_position == 0) {
        auto *b = ui::cardOutlineButton(QStringLiteral("Excavation/Debris"), QStringLiteral("rccOutline"), body);
        connect(b, &QPushButton::clicked, this, [this] {
            if (m_actions->open)
                m_actions->open(m_position, QStringLiteral("Excavation"));
        });
        layout->addWidget(b, 0, Qt::AlignLeft);
    }
}

void SlabCard::setExpanded(bool expanded)
{
    // Keeps a repeated call from building a second section over the first, which would stay in the
    // layout with nothing pointing to it.
    if (expanded == isExpanded())
        return;
    setProperty("expanded", expanded);
    style()->unpolish(this);
    style()->polish(this);
    if (expanded) {
        // Needs the body in place: the section becomes a child of m_body and goes last in
        // m_content. bind() therefore expands only after buildBody().
        m_expanded = buildExpanded();
        m_content->addWidget(m_expanded);
        m_expanded->show();
    } else if (m_expanded) {
        m_expanded->hide();
        m_expanded->setParent(nullptr);
        m_expanded->deleteLater();
        m_expanded = nullptr;
    }
    update();
}

QWidget *SlabCard::buildExpanded()
{
    auto *section = new QWidget(m_body);
    section->setObjectName(QStringLiteral("expandedSection"));
    auto *v = new QVBoxLayout(section);
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(6);

    // Drawings.
    auto *head = ui::drawingsHeader(section);
    auto *print = ui::cardOutlineButton(QStringLiteral("Print"), QStringLiteral("rccOutlineGreen"), section);
    print->setIcon(art::markIcon(art::Mark::Printer, 18));
    connect(print, &QPushButton::clicked, this, [this] {
        if (m_actions->print)
            m_actions->print();
    });
    head->addWidget(print);
    v->addLayout(head);

    // The handlers keep the index, not the drawing, and pass no slab position, so the receiver has
    // to know which card is expanded. The index fits m_slab as it was when the section was built;
    // bind() discards the section along with the old slab.
    for (int i = 0; i < m_slab.drawings.size(); ++i) {
        const Drawing &d = m_slab.drawings.at(i);
        ui::DrawingRowSpec spec;
        spec.title = d.drawing_title;
        spec.submitReport = d.submit_report;
        spec.verify = d.verify;
        spec.issuse = d.issuse;
        spec.onIssues = [this, i] {
            if (m_actions->drawingIssues)
                m_actions->drawingIssues(i);
        };
        spec.onRevisions = [this, i] {
            if (m_actions->revisions)
                m_actions->revisions(i);
        };
        v->addWidget(ui::drawingRow(spec, section));
    }

    // Stage checks.
    auto *statusHead = new QHBoxLayout;
    statusHead->setContentsMargins(0, 8, 0, 0);
    statusHead->addWidget(ui::cardLabel(QStringLiteral("SLAB STATUS"), 13, 700, ui::Theme::color(ui::Role::DarkInk), section), 1);
    const int slabIssues = issueCount(m_slab.issue_slab_report);
    // The number decides whether the button appears, but its label repeats the server's text:
    // "2.0" reads "2.0 Issue Reported". This button and "Report Issues" call the same action.
    if (slabIssues >= 1) {
        auto *b = ui::cardOutlineButton(m_slab.issue_slab_report + QStringLiteral(" Issue Reported"),
                                QStringLiteral("rccOutlineRed"), section);
        b->setIcon(ui::markIcon(ui::Mark::Warning));
        connect(b, &QPushButton::clicked, this, [this] {
            if (m_actions->slabIssues)
                m_actions->slabIssues();
        });
        statusHead->addWidget(b);
    }
    auto *report = blackButton(QStringLiteral("Report Issues"), section);
    connect(report, &QPushButton::clicked, this, [this] {
        if (m_actions->slabIssues)
            m_actions->slabIssues();
    });
    statusHead->addWidget(report);
    v->addLayout(statusHead);

    for (int i = 0; i < m_slab.slab_check.size(); ++i) {
        const SlabCheck &c = m_slab.slab_check.at(i);
        v->addWidget(ui::checkRow(c.slab_check_title, c.slab_check_status_ok == QLatin1String("1"), QStringLiteral("slabCheckRow"),
                              [this, i] {
                                  if (m_actions->slabCheck)
                                      m_actions->slabCheck(i);
                              },
                              section));
    }
    return section;
}

} // namespace orvane::rcc
