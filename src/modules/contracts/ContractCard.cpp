/*
 * Turns a row of either contract list into a ContractCardData and shows it as a card of six label
 * and value lines. The two of() overloads settle the differences between the lists, so bind() only
 * copies prepared values into widgets the constructor built once. bind() also stores the row
 * number, which the signals carry when the card or one of its buttons is pressed. Labels, values
 * and trailing widgets are matched by line index 0 to 5, so their orders must change together.
 */
#include "ContractCard.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "core/Format.h"
#include "ui/ProgressRing.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::contracts {

namespace {
QString textOr(const std::optional<QString> &v) { return v.value_or(QString()); }
const QColor kRed = ui::Theme::color(ui::Role::Danger);
const QColor kGreen = ui::Theme::color(ui::Role::Success);
const QColor kBlue = ui::Theme::color(ui::Role::Info);
} // namespace

ContractCardData ContractCardData::of(const contractor::ContractList &row)
{
    ContractCardData d;
    // Only the exact text "--" marks a company with several work orders; an absent number reads as
    // empty text and counts as a single one.
    const bool grouped = textOr(row.wo_order_no) == QLatin1String("--");
    d.consultant = textOr(row.company_type) == QLatin1String("consultant");
    d.companyName = textOr(row.mst_company_name);
    d.numberLabel = grouped ? QStringLiteral("No. of Work Order") : QStringLiteral("Work Order Number");
    // With "--" and a count of "3" the line reads "No. of Work Order - 3"; otherwise the work
    // order's own number is shown.
    d.numberValue = grouped ? textOr(row.wo_order_count) : textOr(row.wo_order_no);
    d.projectName = textOr(row.project_name);
    d.contractType = textOr(row.contract_type);
    d.dueAmount = amountOf(row.dueamount);
    // An absent status or exactly "0" means open. Anything else, an empty text included, means
    // closed.
    d.open = !row.wo_runing_status || *row.wo_runing_status == QLatin1String("0");
    d.pendingInvoice = textOr(row.pending_invoice);
    d.totalInvoice = textOr(row.total_invoice);
    d.ring = !grouped;
    // Qualified because the unqualified name would find the member ringShare instead of the free
    // function.
    d.ringShare = contracts::ringShare(row.total_percentage);
    d.ringLabel = ringText(row.total_percentage);
    d.viewWo = d.viewBoq = d.viewInvoice = !grouped;
    return d;
}

ContractCardData ContractCardData::of(const company::ContractList &row)
{
    ContractCardData d;
    const bool grouped = textOr(row.wo_order_no) == QLatin1String("--");
    // This row type has no company_type, so the card is labelled as a contractor's.
    d.consultant = false;
    d.companyName = textOr(row.mst_company_name);
    d.numberLabel = QStringLiteral("Work Order Number");
    d.numberValue = textOr(row.wo_order_no);
    d.projectName = textOr(row.project_name);
    d.contractType = textOr(row.contract_type);
    d.dueAmount = amountOf(row.dueamount);
    d.dueAlwaysRed = true;
    d.open = !row.wo_runing_status || *row.wo_runing_status == QLatin1String("0");
    d.pendingInvoice = textOr(row.pending_invoice);
    d.totalInvoice = textOr(row.total_invoice);
    d.ring = !grouped;
    d.ringShare = contracts::companyRingShare(row.total_percentage);
    d.ringLabel = companyRingText(row.total_percentage);
    d.viewWo = !grouped;
    // Unlike in the other list, each button has its own rule: VIEW WO needs a single work order,
    // VIEW BOQ at least one attachment, and VIEW INVOICE shows for grouped rows too.
    d.viewBoq = !row.upload_note_image.isEmpty();
    d.viewInvoice = true;
    return d;
}

ContractCard::ContractCard(QWidget *parent) : ui::TapFrame(parent)
{
    setObjectName(QStringLiteral("contractCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("contractCard"), ui::CardFrame::Shape().corners(8).outlined(ui::Role::LedgerBorder)));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(14, 10, 8, 10);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(4);
    outer->addLayout(rows, 1);
    auto *arrow = new QLabel(this);
    arrow->setPixmap(ui::icon(QStringLiteral("chevron-right"), Qt::black).pixmap(22, 22));
    outer->addWidget(arrow, 0, Qt::AlignVCenter);

    m_viewWo = cardButton(QStringLiteral("VIEW WO"), this);
    m_viewBoq = cardButton(QStringLiteral("VIEW BOQ"), this);
    m_viewInvoice = cardButton(QStringLiteral("VIEW INVOICE"), this);
    m_viewWo->setObjectName(QStringLiteral("viewWo"));
    m_viewBoq->setObjectName(QStringLiteral("viewBoq"));
    m_viewInvoice->setObjectName(QStringLiteral("viewInvoice"));
    // The lambdas read m_row at the click, so a card bound to another row reports the new one.
    connect(m_viewWo, &QPushButton::clicked, this, [this] { Q_EMIT viewWo(m_row); });
    connect(m_viewBoq, &QPushButton::clicked, this, [this] { Q_EMIT viewBoq(m_row); });
    connect(m_viewInvoice, &QPushButton::clicked, this, [this] { Q_EMIT viewInvoice(m_row); });

    m_ringBox = new QWidget(this);
    auto *rl = new QHBoxLayout(m_ringBox);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(6);
    m_ring = new ui::ProgressRing(0, m_ringBox, 28, 4);
    rl->addWidget(m_ring);
    m_ringText = new ui::AppText(QString(), 13, m_ringBox);
    m_ringText->setObjectName(QStringLiteral("ringText"));
    m_ringText->setMinimumWidth(48);
    rl->addWidget(m_ringText);

    m_pending = new ui::AppText(QString(), 13, this);
    m_pending->setObjectName(QStringLiteral("pendingInvoices"));
    ui::AppText::Style ps = m_pending->style();
    ps.color = kBlue;
    ps.align = Qt::AlignRight | Qt::AlignVCenter;
    m_pending->setStyle(ps);
    m_pending->setMinimumWidth(150);

    // One entry per line in bind()'s order: the ring goes beside the name, VIEW INVOICE beside the
    // amount due, the pending count beside the status. The type line has none.
    QWidget *trailing[6] = {m_ringBox, m_viewWo, m_viewBoq, nullptr, m_viewInvoice, m_pending};
    for (int i = 0; i < 6; ++i) {
        ui::AppText *v = nullptr;
        QWidget *row = dashRow(QString(), QString(), this, &v, trailing[i]);
        // dashRow hands back only the value, so the label is looked up as the row's first direct
        // AppText child. The ring's text sits deeper, in m_ringBox, and is not considered.
        m_labels.append(row->findChildren<ui::AppText *>(QString(), Qt::FindDirectChildrenOnly).first());
        m_values.append(v);
        rows->addWidget(row);
    }
    setOnTap([this] { Q_EMIT opened(m_row); });
}

void ContractCard::bind(const ContractCardData &d, int row)
{
    m_row = row;
    const QString who = d.consultant ? QStringLiteral("Consultant") : QStringLiteral("Contractor");
    const QStringList labels{who + QStringLiteral(" Name"), d.numberLabel, QStringLiteral("Project Name"),
                             who + QStringLiteral(" Type"), QStringLiteral("Amount Due"), QStringLiteral("Status")};
    const QStringList values{d.companyName, d.numberValue, d.projectName, d.contractType, currencyFormat(d.dueAmount),
                             d.open ? QStringLiteral("Open") : QStringLiteral("Closed")};
    for (int i = 0; i < 6; ++i) {
        m_labels.at(i)->setText(labels.at(i));
        m_values.at(i)->setText(values.at(i));
    }
    ui::AppText::Style due = m_values.at(4)->style();
    due.weight = 700;
    // An amount of 0 is black in the contractor list and red in the company list; 250 is red in
    // both. The colour is set on each bind because the previous row may have needed the other one.
    due.color = (d.dueAlwaysRed || d.dueAmount != 0) ? kRed : QColor(Qt::black);
    m_values.at(4)->setStyle(due);
    ui::AppText::Style st = m_values.at(5)->style();
    st.color = d.open ? kGreen : kRed;
    st.weight = 600;
    m_values.at(5)->setStyle(st);
    m_ringBox->setVisible(d.ring);
    m_ring->setPercent(d.ringShare);
    m_ringText->setText(d.ringLabel);
    m_viewWo->setVisible(d.viewWo);
    m_viewBoq->setVisible(d.viewBoq);
    m_viewInvoice->setVisible(d.viewInvoice);
    // Two pending of five reads "Pending Invoices 2/5"; an absent count leaves its side of the
    // slash empty.
    m_pending->setText(QStringLiteral("Pending Invoices ") + d.pendingInvoice + QLatin1Char('/') + d.totalInvoice);
}

QStringList ContractCard::lineTexts() const
{
    QStringList out;
    // Gives six entries such as "Status - Open", from the labels and values alone.
    for (int i = 0; i < m_labels.size(); ++i)
        out.append(m_labels.at(i)->fullText() + QStringLiteral(" - ") + m_values.at(i)->fullText());
    return out;
}

// isHidden() reflects what bind() set on the box itself, so the text is also returned while the
// card's window is not on screen.
QString ContractCard::ringText() const { return m_ringBox->isHidden() ? QString() : m_ringText->fullText(); }

} // namespace orvane::contracts
