/*
 * Lays out a card for one legal record and turns taps on it into signals that carry the row
 * number. The constructor builds and connects the widgets once, without a record; bind then fills
 * them and may be called again for another one. The handlers read m_row when they fire, so the
 * same connections report the new row after a rebind. The card carries out no action itself and
 * leaves that to whoever receives the signals.
 */
#include "modules/legal/LegalCard.h"

#include "modules/legal/ComplianceTitleRow.h"
#include "modules/legal/LegalRules.h"
#include "modules/legal/LegalWidgets.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::legal {

LegalCard::LegalCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LegalCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("LegalCard"),
                                          ui::CardShape().corners(0).outlined(ui::Role::Divider).sideRule(QStringLiteral("bottom"))));
    // Keeps the card at the height its content asks for when the layout around it has room to
    // spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 14, 12, 14);
    outer->setSpacing(12);
    auto *v = new QVBoxLayout;
    v->setSpacing(8);
    outer->addLayout(v, 1);

    m_title = new ComplianceTitleRow(this);
    connect(m_title, &ComplianceTitleRow::statusTapped, this, [this] { Q_EMIT statusTapped(m_row); });
    v->addWidget(m_title);

    auto *second = new QHBoxLayout;
    m_notify = outlineChip(QString(), this);
    m_notify->setObjectName(QStringLiteral("notifyChip"));
    connect(m_notify, &QPushButton::clicked, this, [this] { Q_EMIT notifyTapped(m_row); });
    second->addWidget(m_notify);
    second->addStretch(1);
    m_documents = outlineChip(QStringLiteral("View Documents"), this);
    m_documents->setObjectName(QStringLiteral("documentsChip"));
    setOutlineChip(m_documents, QStringLiteral("View Documents"), ui::Role::Ink, ui::Role::Ink);
    connect(m_documents, &QPushButton::clicked, this, [this] { Q_EMIT documentsTapped(m_row); });
    second->addWidget(m_documents);
    v->addLayout(second);

    auto *third = new QHBoxLayout;
    m_initiated = legalText(QString(), 14, 400, Qt::black, this);
    m_initiated->setObjectName(QStringLiteral("initiatedText"));
    third->addWidget(m_initiated, 1);
    m_upload = smallBlackButton(QStringLiteral("Upload"), this);
    m_upload->setObjectName(QStringLiteral("uploadChip"));
    connect(m_upload, &QPushButton::clicked, this, [this] { Q_EMIT uploadTapped(m_row); });
    third->addWidget(m_upload);
    v->addLayout(third);

    auto *fourth = new QHBoxLayout;
    m_remark = legalText(QString(), 14, 400, Qt::black, this);
    m_remark->setObjectName(QStringLiteral("remarkText"));
    fourth->addWidget(m_remark, 1);
    m_category = legalText(QString(), 14, 600, ui::Theme::color(ui::Role::DarkInk), this, Qt::AlignRight | Qt::AlignVCenter);
    m_category->setObjectName(QStringLiteral("categoryText"));
    fourth->addWidget(m_category);
    v->addLayout(fourth);

    // The arrow to the sub-documents, level with the second line.
    auto *arrowColumn = new QVBoxLayout;
    arrowColumn->setContentsMargins(0, 0, 0, 0);
    // The title line is at least 30 px high because of its status chip, so 34 px puts the arrow
    // just below it. A change of the chip's height needs a change here.
    arrowColumn->addSpacing(34);
    m_arrow = ui::iconButton(QStringLiteral("chevron-right"), QStringLiteral("Sub documents"), 26, Qt::black, this);
    m_arrow->setObjectName(QStringLiteral("subDocumentsArrow"));
    connect(m_arrow, &QToolButton::clicked, this, [this] { Q_EMIT arrowTapped(m_row); });
    arrowColumn->addWidget(m_arrow);
    arrowColumn->addStretch(1);
    outer->addLayout(arrowColumn);
}

// Writes every varying part, with a fallback for each missing field, so nothing of the record
// shown before remains on a reused card.
void LegalCard::bind(const LegalDetail &item, int row)
{
    m_item = item;
    m_row = row;
    // A missing status counts as "0". Label and colour are both looked up from this one code so
    // that they agree.
    const QString code = item.legal_status.value_or(QStringLiteral("0"));
    m_title->setContent(item.name(), item.uploaded(), item.flagged(), legalStatusLabel(code), legalStatusColour(code));
    const NotifyChip chip = notifyChipOf(item);
    const ui::Role chipRole = chip.red ? ui::Role::LegalAlert : ui::Role::Ink;
    setOutlineChip(m_notify, chip.text, chipRole, chipRole);
    // The prefix stays when the value is missing, so the line then reads just "Initiated On - ".
    // The remark below works the same way.
    m_initiated->setText(QStringLiteral("Initiated On - ") + item.exec_date.value_or(QString()));
    m_remark->setText(QStringLiteral("Remark - ") + item.legal_remark.value_or(QString()));
    m_category->setText(item.select_type_name.value_or(QString()));
}

// The first two getters include the prefix: an item without a remark gives "Remark - ", not an
// empty string. The category has none.
QString LegalCard::initiatedText() const { return m_initiated->fullText(); }
QString LegalCard::remarkText() const { return m_remark->fullText(); }
QString LegalCard::categoryText() const { return m_category->fullText(); }

// A press that is dragged off the card before release is no tap. The chips and the arrow are
// buttons and take their own clicks, so these do not raise tapped as well.
void LegalCard::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        Q_EMIT tapped(m_row);
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

} // namespace orvane::legal
