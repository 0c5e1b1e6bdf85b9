/*
 * Fetches the penalties of one booking, builds a row for each, and sends the decision taken on one
 * of them. A tap leads from the row to the action dialog, from its button to submit, and after a
 * confirmed change the message leads back to fetch, which replaces the records and rebuilds the
 * rows. The rows' handlers hold indices into m_rows, so the records and the row widgets have to be
 * replaced together. RequestRoad remembers which penalties were decided on this page until a fetch
 * succeeds.
 */
#include "modules/bookings/PenaltyScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/Alerts.h"
#include "ui/DocumentOpener.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

QColor statusColour(const QString &word)
{
    if (word == QLatin1String("Approved"))
        return ui::Theme::color(ui::Role::Success);
    if (word == QLatin1String("Rejected"))
        return ui::Theme::color(ui::Role::Danger);
    // Every other word, a hold or a pending one alike, gets the warning colour.
    return ui::Theme::color(ui::Role::Warning);
}

// Shared by the rows and the dialog, so both show the same figure; a penalty without an amount
// counts as "0".
QString penaltyAmount(const PenaltyDetail &p) { return amountText(p.penalty_grand_tot_amt.value_or(QStringLiteral("0"))); }

} // namespace

// Opens without waiting for an answer: the choice arrives later through onChoice, and the returned
// pointer serves callers that want to drive the dialog.
PenaltyActionDialog *PenaltyActionDialog::show(QWidget *context, const PenaltyDetail &penalty, OnChoice onChoice)
{
    auto *d = new PenaltyActionDialog(context, penalty, std::move(onChoice));
    d->open();
    return d;
}

PenaltyActionDialog::PenaltyActionDialog(QWidget *window, const PenaltyDetail &penalty, OnChoice onChoice)
    : ui::OverlayDialog(window, QSize(560, 320)), m_onChoice(std::move(onChoice))
{
    setObjectName(QStringLiteral("PenaltyActionDialog"));
    // Kept as a member because text() hands out the same sentence that the card shows.
    m_text = QStringLiteral("You are paying penality ") + penaltyAmount(penalty) + QStringLiteral(" against ") +
             textOf(penalty.flat_payment_test);
    auto *outer = new QVBoxLayout(this);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("penaltyCard"));
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("penaltyCard"), ui::CardFrame::Shape().corners(8).noBorder()));
    card->setFixedWidth(480);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(20, 14, 14, 20);
    v->setSpacing(16);
    auto *top = new QHBoxLayout;
    top->addWidget(bookingText(QStringLiteral("Approve Payment"), 18, 700, Qt::black, card), 1);
    auto *close = ui::iconButton(QStringLiteral("close"), QStringLiteral("Close"), 22, Qt::black, card);
    close->setObjectName(QStringLiteral("closeIcon"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(close);
    v->addLayout(top);
    v->addWidget(bookingText(m_text, 15, 400, Qt::black, card, true, Qt::AlignCenter));
    auto *buttons = new QHBoxLayout;
    // The status is the value submit sends as penalty_status: "1" approves, "2" holds, "3"
    // declines.
    const struct {
        const char *caption;
        const char *status;
        ui::Role colour;
    } kinds[] = {{"DECLINE", "3", ui::Role::Danger}, {"HOLD", "2", ui::Role::PenaltyHold}, {"APPROVE", "1", ui::Role::Success}};
    for (const auto &k : kinds) {
        auto *b = new ui::PrimaryButton(QString::fromLatin1(k.caption), card, {},
                                        ui::ButtonShape()
                                            .tall(40)
                                            .plainWidth()
                                            .corners(ui::Theme::Metric::SmallButtonRadius)
                                            .pad(-1, -1)
                                            .caption(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold)
                                            .roles(k.colour, ui::Role::OnPrimary)
                                            .whenDisabled(ui::Role::SoftOutline, ui::Role::OnPrimary));
        // Copied into the handler by value, since the table and the loop variable are gone when a
        // button is clicked.
        const QString status = QString::fromLatin1(k.status);
        connect(b, &QPushButton::clicked, this, [this, status] {
            if (m_busy)
                return;
            // A choice does not close the dialog. The receiver is given the dialog and either
            // accepts it or makes its buttons usable again. The test comes first because calling
            // an empty std::function throws.
            if (m_onChoice)
                m_onChoice(this, status);
        });
        buttons->addWidget(b);
        m_buttons << b;
    }
    v->addLayout(buttons);
    setCard(card);
}

// Clicks the button with that exact caption through its normal signal. False means that no button
// has the caption or that it is disabled, as all three are while a change is being sent.
bool PenaltyActionDialog::press(const QString &caption)
{
    for (QPushButton *b : m_buttons)
        if (b->text() == caption && b->isEnabled()) {
            b->click();
            return true;
        }
    return false;
}

// The flag and the buttons change together. The close icon is left alone, so the dialog can be
// dismissed while a request is still running.
void PenaltyActionDialog::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b : m_buttons)
        b->setEnabled(!busy);
}

PenaltyScreen::PenaltyScreen(const ProjectContext &context, const QString &flatBuyerId, QWidget *parent)
    : QWidget(parent), m_context(context), m_flatBuyerId(flatBuyerId)
{
    setObjectName(QStringLiteral("PenaltyScreen"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addSpacing(10);
    v->addWidget(bookingText(QStringLiteral("PENALTY"), 18, 700, Qt::black, body, false, Qt::AlignCenter));
    v->addSpacing(6);
    v->addWidget(hLine(body, Qt::black));
    auto *area = new QScrollArea(body);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    m_rowsLayout = new QVBoxLayout(inner);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // The stretch stays the last item and keeps a short list at the top; rebuild inserts rows in
    // front of it.
    m_rowsLayout->addStretch(1);
    area->setWidget(inner);
    v->addWidget(area, 1);
    pageFrame(this, pageTitle(m_context), body);
    // Comes last, as the answer ends in rebuild, which needs m_rowsLayout.
    fetch();
}

// The fields that the list request and the update have in common; submit adds the penalty and its
// new status to them.
FormFields PenaltyScreen::baseFields() const
{
    FormFields f;
    f.set(QStringLiteral("project_id"), m_context.projectId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("flat_buyer_id"), m_flatBuyerId);
    return f;
}

void PenaltyScreen::fetch()
{
    ui::RequestRoad::post(this, kGetBuyerPenaltyList, baseFields(), ui::RoadOptions::quiet(),
                                                   [this](const BuyerPenaltyListResponse &r) {
                                                       // The steps run only on a successful answer: new
                                                       // records, then the decision marks renewed, then new
                                                       // rows. After a failed fetch the old rows stay, and
                                                       // so do the marks that keep a decided penalty from
                                                       // being opened again.
                                                       m_rows = r.penalty_details;
                                                       ui::RequestRoad::renewDecisions(this);
                                                       rebuild();
                                                   });
}

void PenaltyScreen::rebuild()
{
    // Deleting a widget also removes it from its layout, which leaves the stretch alone there. The
    // list of pointers is cleared next so that none dangles.
    qDeleteAll(m_rowWidgets);
    m_rowWidgets.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const PenaltyDetail &p = m_rows.at(i);
        // Made without a parent; inserting it into the layout below gives it one, and with that an
        // owner.
        auto *row = new ui::TapFrame;
        row->setObjectName(QStringLiteral("penaltyRow"));
        auto *rv = new QVBoxLayout(row);
        rv->setContentsMargins(24, 8, 24, 0);
        rv->setSpacing(0);
        // Returns the line it added, so that the status word and the PDF button can be placed at
        // the end of theirs.
        auto add = [&](const QString &label, const QString &value) {
            auto *line = new LineRow(row, 200);
            line->setLine(CardLine{label, {}, value});
            rv->addWidget(line);
            return line;
        };
        add(QStringLiteral("Title "), textOf(p.flat_payment_test));
        if (!textOf(p.penalty_wavier_perc).isEmpty())
            add(QStringLiteral("Waved Off"), textOf(p.penalty_wavier_perc) + QLatin1Char('%'));
        LineRow *amount = add(QStringLiteral("Amount Due"), penaltyAmount(p));
        if (const QString word = penaltyStatusWord(p.penalty_status); !word.isEmpty()) {
            auto *w = bookingText(word, 14, 600, statusColour(word), row);
            w->setObjectName(QStringLiteral("statusWord"));
            amount->trailing()->addWidget(w);
        }
        // A missing or invalid creation date is shown as today's date.
        const QDate created = p.created_at && p.created_at->isValid() ? p.created_at->date() : QDate::currentDate();
        LineRow *date = add(QStringLiteral("Date"), englishDate(created, QStringLiteral("dd MMM yyyy")));
        if (!textOf(p.demand_note_name).isEmpty()) {
            auto *pdf = outlineButton(QStringLiteral("View PDF"), ui::Role::Ink, row);
            // The index is captured by value and stays right for the life of the row, because new
            // records bring new rows.
            connect(pdf, &QPushButton::clicked, this, [this, i] { viewPdf(i); });
            date->trailing()->addWidget(pdf);
        }
        add(QStringLiteral("Remark"), textOf(p.penalty_remark));
        rv->addSpacing(8);
        rv->addWidget(hLine(row, Qt::black));
        // A penalty that can no longer change gets no tap handler at all.
        if (penaltyCanChange(p.penalty_status))
            row->setOnTap([this, i] { tapRow(i); });
        // Inserts just before the stretch: with only the stretch present the count is 1 and the
        // row goes to 0; with two rows present the count is 3 and the next goes to 2.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
        m_rowWidgets << row;
    }
}

void PenaltyScreen::tapRow(int row)
{
    // tapRow can be called from outside as well, so the range and the status are checked here even
    // though rebuild sets taps only on rows that can change.
    if (row < 0 || row >= m_rows.size() || !penaltyCanChange(m_rows.at(row).penalty_status))
        return;
    // A copy, since the dialog stays open after this call and a fetch may replace m_rows
    // meanwhile.
    const PenaltyDetail penalty = m_rows.at(row);
    // Approved or declined on this page already: no second decision before
    // the list shows it (a penalty put on hold stays open to a decision).
    if (ui::RequestRoad::isDecided(this, textOf(penalty.penalty_generate_id)))
        return;
    PenaltyActionDialog::show(this, penalty, [this, penalty](PenaltyActionDialog *dialog, const QString &status) {
        submit(dialog, penalty, status);
    });
}

// Sends the choice and leaves the dialog open but busy until the answer comes. Success closes it
// and shows the result; failure only enables the buttons again, so the user can choose once more.
void PenaltyScreen::submit(PenaltyActionDialog *dialog, const PenaltyDetail &penalty, const QString &status)
{
    FormFields f = baseFields();
    f.set(QStringLiteral("penalty_generate_id"), textOf(penalty.penalty_generate_id));
    f.set(QStringLiteral("penalty_status"), status);
    dialog->setBusy(true);
    // The dialog may be gone when the answer arrives, so both handlers test this pointer before
    // they touch it.
    QPointer<PenaltyActionDialog> guard(dialog);
    // Approving or declining passes the penalty's id to decides(), the same id that tapRow asks
    // isDecided about. A hold passes none, which keeps the row open to a later decision.
    ui::RequestRoad::post(
        this, kBuyerPenaltyUpdate, f, ui::RoadOptions::quiet().decides(status == QLatin1String("2") ? QString() : textOf(penalty.penalty_generate_id)),
        [this, guard, status](const ResponseMessageSuccess &) {
            // Only the action dialog closes, whatever else is open.
            if (guard)
                guard->accept();
            // The message can outlast the page, so its handler checks that the page still exists.
            QPointer<PenaltyScreen> self(this);
            // "CLOSE" fetches the list again; a tap beside the message only
            // closes it, and the decided row opens no second decision until
            // the list has been fetched again (a hold leaves it open).
            ui::MessageAlert::show(this, penaltyResultMessage(status), [self] {
                if (self)
                    self->fetch();
            });
        },
        [guard](const ui::RoadFailure &) {
            if (guard)
                guard->setBusy(false);
        });
}

void PenaltyScreen::viewPdf(int row)
{
    // Also callable from outside, hence the range check; a penalty without a document name opens
    // nothing, in line with the missing button in its row.
    if (row < 0 || row >= m_rows.size())
        return;
    const QString name = textOf(m_rows.at(row).demand_note_name);
    if (name.isEmpty())
        return;
    ui::DocumentOpener::openPdf(name, Settings::instance().mediaUrl(QStringLiteral("regenerate-demand-note"), name));
}

} // namespace orvane::bookings
