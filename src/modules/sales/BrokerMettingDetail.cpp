/*
 * Shows the meeting remarks of one channel partner, the last one received on top, with a form
 * above them to add another. Both requests start from idFields(), so they name the same user,
 * project, tower and partner. A loaded list replaces m_meetings whole, and rebuild() draws the log
 * from it. A submitted remark is not inserted locally: its handler calls getAllbrokerMeetingList()
 * again, so the log shows what the server returns.
 */
#include "modules/sales/BrokerMettingDetail.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/sales/PartnerRows.h"
#include "modules/sales/SalesCommon.h"
#include "modules/sales/SalesRules.h"
#include "modules/sales/BrokerRecords.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::sales {

// Builds the form and the scrolling log, then draws and loads. The log's host and layout must
// exist before rebuild() is called at the end.
BrokerMettingDetail::BrokerMettingDetail(const ProjectContext &context, const QString &brokerId, QWidget *parent)
    : QWidget(parent), m_context(context), m_brokerId(brokerId)
{
    setObjectName(QStringLiteral("BrokerMettingDetail"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *heading = salesText(QStringLiteral("CP Meeting Detail"), 18, 700, Qt::black, body, false, Qt::AlignCenter);
    heading->setContentsMargins(0, 10, 0, 10);
    v->addWidget(heading);
    v->addWidget(divider(body, Qt::black));
    auto *form = new QHBoxLayout;
    form->setContentsMargins(40, 16, 40, 8);
    auto *label = salesText(QStringLiteral("Description"), 16, 500, Qt::black, body);
    label->setFixedWidth(200);
    form->addWidget(label, 0, Qt::AlignTop);
    form->addWidget(salesText(QStringLiteral("-"), 16, 400, Qt::black, body), 0, Qt::AlignTop);
    form->addSpacing(20);
    m_remark = new QPlainTextEdit(body);
    m_remark->setObjectName(QStringLiteral("remarkField"));
    m_remark->setPlaceholderText(QStringLiteral("Enter Remark"));
    // Tab moves on to the next control instead of putting a tab character into the remark.
    m_remark->setTabChangesFocus(true);
    // Room for three lines plus 16 px: with a line spacing of 18 px the field is 18 * 3 + 16 = 70
    // px high, and longer remarks scroll inside it.
    m_remark->setFixedHeight(QFontMetrics(m_remark->font()).lineSpacing() * 3 + 16);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(4).fill(ui::Role::Surface));
    form->addWidget(m_remark, 1);
    v->addLayout(form);
    m_refusal = ui::plainLabel(QString(), body);
    ui::setLook(m_refusal, ui::Look().ink(ui::Role::Danger).font(13));
    m_refusal->setAlignment(Qt::AlignCenter);
    // Being hidden is what marks that there is no refusal; refusal() relies on it.
    m_refusal->hide();
    v->addWidget(m_refusal);
    auto *submitRow = new QHBoxLayout;
    submitRow->addStretch(1);
    m_submit = blackBar(QStringLiteral("Submit"), 40, body, 16);
    m_submit->setFixedWidth(160);
    // The black bar's look, with rounded corners and a bold caption.
    ui::setLook(m_submit, ui::PrimaryButton::look(ui::ButtonShape()
                                                      .corners(6)
                                                      .pad(0, 14)
                                                      .caption(16, ui::Theme::Weight::Bold)
                                                      .whenDisabled(ui::Role::MutedInk, ui::Role::OnPrimary)
                                                      .whenFocused(ui::Role::Outline)));
    connect(m_submit, &QPushButton::clicked, this, &BrokerMettingDetail::addbrokerMeetingAdd);
    submitRow->addWidget(m_submit);
    submitRow->addStretch(1);
    v->addLayout(submitRow);
    v->addSpacing(10);
    v->addWidget(divider(body));
    auto *scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the host follow the width of the viewport and grow in height with its entries.
    scroll->setWidgetResizable(true);
    m_logHost = new QWidget(scroll);
    m_logLayout = new QVBoxLayout(m_logHost);
    m_logLayout->setContentsMargins(0, 0, 0, 0);
    m_logLayout->setSpacing(0);
    // The layout is already set on the host at this point; QScrollArea needs that, as a layout
    // added afterwards would leave the host unseen. The scroll area owns the host from here on.
    scroll->setWidget(m_logHost);
    v->addWidget(scroll, 1);
    pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);
    // m_meetings is still empty, so this leaves just the closing stretch until the first answer
    // arrives.
    rebuild();
    getAllbrokerMeetingList();
}

QStringList BrokerMettingDetail::logLabels() const { return m_labels; }
// Asks isHidden() and not isVisible(), because a label in a window that is not yet on screen is
// not visible although it was never hidden. The label keeps its old text while hidden, hence the
// empty string in that case.
QString BrokerMettingDetail::refusal() const { return m_refusal->isHidden() ? QString() : m_refusal->text(); }

// The keys are the names sent to the server, "towar_id" included, so their spelling must stay. The
// user id is read from the session at each call.
FormFields BrokerMettingDetail::idFields() const
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("broker_id"), m_brokerId);
    return f;
}

// Replaces the records and redraws. No failure handler is given, so a failed load leaves
// m_meetings and the log as they were.
void BrokerMettingDetail::getAllbrokerMeetingList()
{
    ui::RequestRoad::post(this, kBrokerMeetingList, idFields(),
                                                            ui::RoadOptions::quiet(),
                                                            [this](const BrokerMettingDetailModalResponse &r) {
                                                                m_meetings = r.broker_meeting_list;
                                                                rebuild();
                                                            });
}

// The remark is read before the request goes out, so later typing does not alter what is sent. An
// earlier refusal is hidden first and cannot be taken for the answer to this attempt.
void BrokerMettingDetail::addbrokerMeetingAdd()
{
    FormFields fields = idFields();
    fields.set(QStringLiteral("remark"), m_remark->toPlainText());
    m_refusal->hide();
    // Sent once while it is on its way. The status decides: any answer with
    // 200 or 201 empties the field and reloads the log, which shows whether the
    // entry is there; a readable refusal also says why. Another status or no
    // connection keeps the remark to be sent again. Each entry is a new one:
    // the emptied field is a new form.
    ui::RequestRoad::post(
        this, sales::home::kBrokerMeetingAdd, fields, ui::RoadOptions::quiet().bodyNotRead().button(m_submit).repeats(),
        [this](const ResponseMessageSuccess &) {
            m_remark->clear();
            getAllbrokerMeetingList();
        },
        [this](const ui::RoadFailure &f) {
            m_refusal->setText(ui::RequestRoad::failureText(f));
            m_refusal->show();
            // The message is already showing here and survives the reload, since neither
            // getAllbrokerMeetingList() nor rebuild() touches it; the next submit hides it.
            if (f.kind == ui::RoadFailure::ServerError && (f.status == 200 || f.status == 201)) {
                m_remark->clear();
                getAllbrokerMeetingList();
            }
        });
}

// Redraws the whole log from m_meetings. m_labels is cleared and refilled together with the
// widgets, so logLabels() matches the entries from top to bottom.
void BrokerMettingDetail::rebuild()
{
    ui::clearLayout(m_logLayout);
    m_labels.clear();
    const int n = int(m_meetings.size());
    for (int i = 0; i < n; ++i) {
        // Walks the list backwards. With three records, i = 0 takes index 2 and the ordinal of 3,
        // and i = 2 takes index 0 and the ordinal of 1. The number is the place in the received
        // list, so an entry keeps it when newer ones are appended at the end.
        const BrokerMeetingList &m = m_meetings.at(n - 1 - i);
        const QString label = getOrdinal(n - i) + QStringLiteral(" Update");
        m_labels << label;
        auto *entry = new QWidget(m_logHost);
        entry->setObjectName(QStringLiteral("meetingEntry"));
        auto *ev = new QVBoxLayout(entry);
        ev->setContentsMargins(40, 4, 24, 12);
        ev->setSpacing(0);
        auto *remark = new TwoTextRow(label, {}, entry);
        remark->setValue(textOf(m.remark));
        ev->addWidget(remark);
        auto *by = new TwoTextRow(QStringLiteral("Submitted By"), {}, entry);
        by->setValue(textOf(m.user_name));
        ev->addWidget(by);
        auto *on = new TwoTextRow(QStringLiteral("Dated On"), {}, entry);
        // The time is turned into local time before the date is taken, since the day can differ:
        // 20:00 UTC on the 1st is already the 2nd at UTC+5:30.
        const QDate date = m.created_at ? m.created_at->toLocalTime().date() : QDate::currentDate();
        on->setValue(englishDate(date, QString::fromLatin1(kDashDate)));
        ev->addWidget(on);
        m_logLayout->addWidget(entry);
        m_logLayout->addWidget(divider(m_logHost));
    }
    // Takes up the spare height below the last entry, so a short log stays at the top instead of
    // spreading over the area.
    m_logLayout->addStretch(1);
}

} // namespace orvane::sales
