/*
 * Builds its widgets once in the constructor and refills them on every setPermission call, so one
 * card can be bound to a different permission again and again. Just the sub-permission rows are
 * torn down and made anew, because their number follows the data. Taps leave as signals: buttons
 * through their clicked signal, the card surface through mouseReleaseEvent, and the rows through
 * an event filter that reads the row index from a property. The permission is kept as a copy,
 * while the view settings are used during the call and not stored.
 */
#include "modules/legal/PermissionCard.h"

#include "modules/legal/ComplianceTitleRow.h"
#include "modules/legal/LegalWidgets.h"
#include "ui/Marks.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvane::legal {

PermissionCard::PermissionCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PermissionCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    // The look is built from objectName(), so the name has to be set before this point.
    ui::setLook(this, ui::CardFrame::look(objectName(), ui::CardFrame::Shape().corners(0).noBorderRule()));
    // Its own height always: the list scrolls instead of squeezing the cards.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    v->setSpacing(8);

    m_title = new ComplianceTitleRow(this);
    connect(m_title, &ComplianceTitleRow::statusTapped, this, &PermissionCard::statusTapped);
    v->addWidget(m_title);

    auto *second = new QHBoxLayout;
    second->setSpacing(12);
    m_expiry = outlineChip(QString(), this);
    m_expiry->setObjectName(QStringLiteral("expiryChip"));
    connect(m_expiry, &QPushButton::clicked, this, &PermissionCard::expiryTapped);
    second->addWidget(m_expiry);
    m_upload = smallBlackButton(QStringLiteral("Upload"), this);
    m_upload->setObjectName(QStringLiteral("cardUpload"));
    connect(m_upload, &QPushButton::clicked, this, &PermissionCard::cardUploadTapped);
    second->addWidget(m_upload);
    second->addStretch(1);
    v->addLayout(second);

    auto *third = new QHBoxLayout;
    m_remark = legalText(QString(), 14, 400, Qt::black, this);
    m_remark->setObjectName(QStringLiteral("remarkText"));
    third->addWidget(m_remark, 1);
    m_lodButton = linkButton(QStringLiteral("LOD"), ui::Role::LegalLink, true, this);
    m_lodButton->setObjectName(QStringLiteral("lodLink"));
    connect(m_lodButton, &QPushButton::clicked, this, &PermissionCard::lodTapped);
    third->addWidget(m_lodButton);
    v->addLayout(third);

    m_assigneeButton = linkButton(QString(), ui::Role::LegalLink, false, this);
    m_assigneeButton->setObjectName(QStringLiteral("assigneeLine"));
    connect(m_assigneeButton, &QPushButton::clicked, this, &PermissionCard::assigneeTapped);
    auto *fourth = new QHBoxLayout;
    fourth->addWidget(m_assigneeButton);
    fourth->addStretch(1);
    v->addLayout(fourth);

    // The rows sit in a widget of their own so that collapsing is one setVisible call; a hidden
    // widget takes no room in the layout, so the top margin goes with it.
    m_subSection = new QWidget(this);
    m_subLayout = new QVBoxLayout(m_subSection);
    m_subLayout->setContentsMargins(0, 4, 0, 0);
    m_subLayout->setSpacing(0);
    v->addWidget(m_subSection);
}

QString PermissionCard::remarkText() const { return m_remark->fullText(); }

void PermissionCard::setPermission(const PermissionDetail &p, const PermissionCardView &view)
{
    // Stored first because rebuildSubRows reads m_permission, not p; moved below that call, the
    // rows would show the previous permission.
    m_permission = p;
    m_title->setContent(p.name(), p.uploaded(), p.flagged(), permissionStatusLabel(p.status), permissionStatusColour(p.status));

    setOutlineChip(m_expiry, view.expiry.text, view.expiry.redBorder ? ui::Role::LegalAlert : ui::Role::Outline,
                   view.expiry.redText ? ui::Role::LegalAlert : ui::Role::Ink);
    m_upload->setVisible(view.cardUpload);
    m_remark->setText(QStringLiteral("Remark - ") + p.permission_remark.value_or(QString()));
    m_lodButton->setVisible(view.lodLink);
    const QString assignee = p.assign_to_name.value_or(QString());
    // A missing name and an empty one are treated alike: both turn the line into the "Assign To"
    // prompt.
    m_assigneeButton->setText(assignee.isEmpty() ? QStringLiteral("Assign To") : ui::plainCaption(QStringLiteral("Assigned : ") + assignee));
    m_assigneeButton->setVisible(view.assigneeLine);
    rebuildSubRows(view);
}

void PermissionCard::rebuildSubRows(const PermissionCardView &view)
{
    // Clearing comes before the check for the collapsed state, so a card that is collapsed or
    // bound again drops the rows of its last permission. The two lists hold plain pointers to
    // those widgets and must be emptied along with the layout.
    ui::clearLayout(m_subLayout);
    m_subRows.clear();
    m_subUploads.clear();
    m_subSection->setVisible(view.expanded);
    if (!view.expanded)
        return;
    m_subLayout->addWidget(rule(ui::Theme::color(ui::Role::SoftOutline), m_subSection));
    const bool uploaded = m_permission.uploaded();
    for (int k = 0; k < m_permission.sub_permission.size(); ++k) {
        const SubPermission &sub = m_permission.sub_permission.at(k);
        const bool hasDocs = !sub.sub_permission_pdf.isEmpty();
        auto *row = new QWidget(m_subSection);
        row->setObjectName(QStringLiteral("subPermissionRow"));
        // eventFilter reads this index back to tell which row was tapped; it is the position in
        // sub_permission.
        row->setProperty("subIndex", k);
        row->installEventFilter(this);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 8, 0, 8);
        h->setSpacing(10);
        // The status of the whole permission picks the row's form, and the documents of the single
        // sub-permission then pick the details. In an uploaded permission, a sub-permission
        // without documents shows its name in faint ink, with neither date, tick nor "Pending"
        // badge.
        if (uploaded) {
            h->addWidget(legalText(sub.sub_permission_name.value_or(QString()), 14, 500,
                                   hasDocs ? QColor(Qt::black) : ui::Theme::color(ui::Role::FaintInk), row), 1);
            if (hasDocs) {
                h->addWidget(legalText(QStringLiteral("Last Updated - ") + sub.last_update_date.value_or(QString()), 13,
                                       400, Qt::black, row));
                h->addWidget(ui::markLabel(ui::Mark::Check, 18, row));
            }
        } else {
            const QString label = view.plainSubLabel ? QStringLiteral("Permission") : sub.sub_permission_name.value_or(QString());
            h->addWidget(legalText(label, 14, 500, ui::Theme::color(ui::Role::FaintInk), row), 1);
            auto *badge = new QLabel(QStringLiteral("Pending"), row);
            badge->setObjectName(QStringLiteral("pendingBadge"));
            ui::setLook(badge, ui::Look().fill(ui::Role::FaintInk).ink(ui::Role::OnPrimary).radius(4).padding(3, 10).font(12));
            h->addWidget(badge);
        }
        auto *upload = smallBlackButton(QStringLiteral("Upload"), row);
        upload->setObjectName(QStringLiteral("subUpload"));
        // k is captured by value, since the loop has moved on long before the click.
        connect(upload, &QPushButton::clicked, this, [this, k] { Q_EMIT subUploadTapped(k); });
        h->addWidget(upload);
        m_subLayout->addWidget(row);
        m_subRows.append(row);
        m_subUploads.append(upload);
    }
}

void PermissionCard::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the rect test lets the user cancel a tap by dragging off the card.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        Q_EMIT tapped();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

bool PermissionCard::eventFilter(QObject *obj, QEvent *ev)
{
    // The rows are plain widgets without a clicked signal, so their releases are caught here.
    // Returning true ends the event; otherwise it would climb to the card and emit tapped() on top
    // of subRowTapped(). Other buttons and releases outside the row take the normal path.
    if (ev->type() == QEvent::MouseButtonRelease) {
        auto *w = qobject_cast<QWidget *>(obj);
        auto *me = static_cast<QMouseEvent *>(ev);
        if (w && me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
            Q_EMIT subRowTapped(w->property("subIndex").toInt());
            return true;
        }
    }
    return QFrame::eventFilter(obj, ev);
}

} // namespace orvane::legal
