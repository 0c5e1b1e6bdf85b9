/*
 * Lets the user pick a bank and a date range, loads the matching entries and totals, and shows
 * them as a table above three balance lines. The chosen bank lives in members and the dates live
 * in the two date fields; both requests read them when they are sent. Answers are written to
 * members first, and refresh() then redraws the page from those members. A counter ties each load
 * to its answer, so that only the newest load may change the page. The report download reads the
 * same selection but leaves the page's data as it is.
 */
#include "modules/budget/AutoRecon.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/budget/BudgetWidgets.h"
#include "modules/budget/ReconRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAutoRecon, "orvane.budget.recon")

namespace orvane::budget {

namespace {
// Only the exact text "0" becomes a dash, which keeps the unused side of an entry quiet. A missing
// amount, or a zero written another way such as "0.00", goes on to the currency formatter.
QString entryAmount(const std::optional<QString> &amount)
{
    if (amount && *amount == QLatin1String("0"))
        return QStringLiteral("-");
    return currencyFormatText(amount);
}

} // namespace

// Builds the page from top to bottom: title bar, heading, controls, result stack, balance panel.
// refresh() touches the bank text, the table, the stack and the three amounts without null checks,
// so all of them must exist before the two calls at the end.
AutoRecon::AutoRecon(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("AutoRecon"));
    // A QWidget subclass does not paint a style sheet background by itself without this attribute.
    // The look set next finds the widget by the object name given above, so the two names must
    // agree.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#AutoRecon")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto *bar = new ui::ViewerTitleBar(title(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_download = bar->addAction(QStringLiteral("download"), QStringLiteral("Download report"));
    // The button is kept in a member because the download request also names it in its options.
    connect(m_download, &QToolButton::clicked, this, &AutoRecon::downloadCaseFlowList);
    lay->addWidget(bar);

    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 600;
    hs.align = Qt::AlignCenter;
    auto *heading = new ui::AppText(QStringLiteral("AUTO RECO"), hs, this);
    heading->setObjectName(QStringLiteral("reconHeading"));
    heading->setFixedHeight(44);
    lay->addWidget(heading);
    lay->addWidget(rule(this, ui::Theme::color(ui::Role::BudgetRule)));

    auto *controls = new QWidget(this);
    auto *cl = new QHBoxLayout(controls);
    cl->setContentsMargins(24, 14, 24, 14);
    cl->setSpacing(14);
    m_bankBox = new TapPanel(controls);
    m_bankBox->setObjectName(QStringLiteral("bankBox"));
    ui::setLook(m_bankBox, ui::CardFrame::look(QStringLiteral("bankBox"), ui::CardFrame::Shape()
                                                                          .filled(ui::Role::Surface)
                                                                          .outlined(ui::Role::Outline)
                                                                          .corners(ui::Theme::Metric::FieldRadius)));
    m_bankBox->setFixedHeight(44);
    m_bankBox->setMinimumWidth(260);
    auto *bl = new QHBoxLayout(m_bankBox);
    bl->setContentsMargins(12, 0, 8, 0);
    m_bankText = new ui::AppText(QString(), 15, m_bankBox);
    m_bankText->setObjectName(QStringLiteral("bankText"));
    bl->addWidget(m_bankText, 1);
    auto *drop = new QLabel(m_bankBox);
    drop->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
    drop->setFixedSize(20, 20);
    bl->addWidget(drop);
    connect(m_bankBox, &TapPanel::tapped, this, &AutoRecon::selectBankModal);
    cl->addWidget(m_bankBox, 2);

    DateField::Options start;
    start.hint = QStringLiteral("Start Date");
    start.pattern = QStringLiteral("d-M-yyyy");
    start.lastIsToday = true;
    start.openOnToday = true;
    // The end field takes over the start field's options by copy, so a setting meant for both must
    // be made before this line; only the hint differs afterwards.
    DateField::Options end = start;
    end.hint = QStringLiteral("End Date");
    m_start = new DateField(start, controls);
    m_end = new DateField(end, controls);
    cl->addWidget(m_start, 1);
    cl->addWidget(m_end, 1);
    const ui::ButtonShape applyShape = ui::ButtonShape()
                                           .sized(120, 44)
                                           .corners(6)
                                           .pad(0, 0)
                                           .text(ui::Theme::Size::Field)
                                           .pressed(ui::Role::PrimaryPressed);
    m_apply = new ui::PrimaryButton(QStringLiteral("Apply"), controls, {}, applyShape);
    m_apply->setObjectName(QStringLiteral("applyRecon"));
    connect(m_apply, &QPushButton::clicked, this, &AutoRecon::getCaseFlowList);
    cl->addWidget(m_apply);
    lay->addWidget(controls);

    m_list = new QStackedWidget(this);
    m_list->setObjectName(QStringLiteral("reconList"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The columns must stay in the order in which entryCells() lists its values, since the rows
    // are passed as plain lists of text.
    m_table = new LinesTable({{QStringLiteral("Date"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 110},
                              {QStringLiteral("Particulars"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 240},
                              {QStringLiteral("Transaction Type"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 150},
                              {QStringLiteral("Bank Date"), Qt::AlignLeft | Qt::AlignVCenter, Qt::black, 110},
                              {QStringLiteral("Debit"), right, ui::Theme::color(ui::Role::Success), 140},
                              {QStringLiteral("Credit"), right, ui::Theme::color(ui::Role::Danger), 140}},
                             m_list);
    m_table->setObjectName(QStringLiteral("reconTable"));
    m_noData = emptyText(QStringLiteral("No Data Found"), m_list);
    auto *spinnerBox = new QWidget(m_list);
    auto *sl = new QVBoxLayout(spinnerBox);
    sl->addStretch();
    m_spinner = new ui::RingSpinner(Qt::black, spinnerBox, 44, 4);
    m_spinner->setObjectName(QStringLiteral("reconSpinner"));
    sl->addWidget(m_spinner, 0, Qt::AlignHCenter);
    sl->addStretch();
    // The order of adding fixes the page numbers: table 0, empty text 1, spinner 2. refresh()
    // selects the spinner by its number, so a page added before it would break that.
    m_list->addWidget(m_table);
    m_list->addWidget(m_noData);
    m_list->addWidget(spinnerBox);
    lay->addWidget(m_list, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("balancePanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(panel, ui::CardFrame::look(panel->objectName(), ui::CardFrame::Shape()
                                                                    .filled(ui::Role::BalancePanel)
                                                                    .outlined(ui::Role::Primary)
                                                                    .edge(QStringLiteral("top"))
                                                                    .corners(0)));
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(32, 10, 32, 12);
    pl->setSpacing(6);
    // The order matters beyond the display: refresh() fills the amounts by position, 0 for the
    // books, 1 for the amount not reflected, 2 for the bank.
    const QStringList labels = {QStringLiteral("Balance As Per Company Books:"), QStringLiteral("Amount Not Reflected In Bank:"),
                                QStringLiteral("Balance As Per Bank:")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *row = new QWidget(panel);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        ui::AppText::Style s;
        s.fontSize = 16;
        s.weight = i == 2 ? 700 : 400;
        rl->addWidget(new ui::AppText(labels.at(i), s, row), 1);
        // The style is changed only after the label was made from it, so the label keeps the
        // default alignment and just the amount moves to the right.
        s.align = Qt::AlignRight | Qt::AlignVCenter;
        auto *amount = new ui::AppText(QString(), s, row);
        amount->setObjectName(QStringLiteral("balanceAmount"));
        // The label is stored on the amount widget as its accessible name, which serves screen
        // readers and is also where balanceLines() reads it back.
        amount->setAccessibleName(labels.at(i));
        rl->addWidget(amount);
        m_balanceAmounts << amount;
        pl->addWidget(row);
    }
    lay->addWidget(panel);

    // The first call gives every widget a defined content, the second starts the first load, with
    // no bank chosen.
    refresh();
    getCaseFlowList();
}

QString AutoRecon::title() const { return projectTowerCaption(m_context.projectName, m_context.towerName); }

QString AutoRecon::formatDate(const std::optional<QDate> &date)
{
    return date && date->isValid() ? date->toString(QStringLiteral("d-M-yyyy")) : QStringLiteral("-");
}

// Month and day are padded to two digits, as in 3 to "03", while the year is written as it is. The
// pieces are put together from numbers, so the result does not depend on the user's locale. A
// missing or invalid date gives an empty field in the request.
QString AutoRecon::formatApiDate(const std::optional<QDate> &date)
{
    if (!date || !date->isValid())
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(date->year())
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

// The fields are the only store of the range. A date the user has changed but not yet applied is
// therefore already part of the next download.
std::optional<QDate> AutoRecon::startDate() const { return m_start->date(); }
std::optional<QDate> AutoRecon::endDate() const { return m_end->date(); }

// Runs at construction and on "Apply". It shows the spinner at once, while the earlier entries and
// totals stay in their members until an answer replaces them. With no bank chosen the bank field
// is sent empty.
void AutoRecon::getCaseFlowList()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("bank_id"), m_bankId.value_or(QString())},
                            {QStringLiteral("limit"), QStringLiteral("25")},
                            {QStringLiteral("offest"), QStringLiteral("0")},
                            {QStringLiteral("start_date"), formatApiDate(startDate())},
                            {QStringLiteral("end_date"), formatApiDate(endDate())}};
    // Each load takes the next number and its two handlers remember it. If load 2 is still running
    // when load 3 starts, the answer to 2 finds 3 in the member and is dropped, whether it
    // succeeded or failed.
    const quint64 serial = ++m_loadSerial;
    m_loading = true;
    refresh();
    // The handlers run later, when the page may have been closed and destroyed; the guarded
    // pointer is null by then and they stop before touching a member.
    QPointer<AutoRecon> self(this);
    ui::RequestRoad::post(
        this, kCaseFlowList, fields, ui::RoadOptions::quiet(),
        [self, serial](const GetCaseFlowListResponse &r) {
            // An answer to a load that a later "Apply" replaced is old news.
            if (!self || serial != self->m_loadSerial)
                return;
            // The bank list is replaced but the chosen bank is not reset, so the selection
            // survives a reload.
            self->m_banks = r.bank_details;
            // The credit total becomes the balance as per the company books and the debit total
            // the amount not reflected in the bank. A missing total is stored as an empty text.
            self->m_companyTotal = r.total_credit.value_or(QString());
            self->m_notReflected = r.total_debit.value_or(QString());
            // The server's range overwrites what the fields held, so the page shows the range that
            // was answered, and the next "Apply" sends that range unless the user changes it.
            self->m_start->setDate(validDate(r.start_date));
            self->m_end->setDate(validDate(r.end_date));
            self->m_entries = r.caseflow_list;
            // Must be cleared before refresh(), which would otherwise keep the spinner in front of
            // the new rows.
            self->m_loading = false;
            self->refresh();
        },
        [self, serial](const ui::RoadFailure &) {
            if (!self || serial != self->m_loadSerial)
                return;
            // A failure only ends the loading state. Entries, totals, banks and dates keep their
            // last values, so the earlier table comes back, or the empty text if there was none.
            self->m_loading = false;
            self->refresh();
        });
}

// Sends the selection as the controls hold it now, which may differ from the table if "Apply" was
// not pressed since. There is no limit or offset here, and no serial number, because the answer
// changes nothing on the page.
void AutoRecon::downloadCaseFlowList()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("bank_id"), m_bankId.value_or(QString())},
                            {QStringLiteral("start_date"), formatApiDate(startDate())},
                            {QStringLiteral("end_date"), formatApiDate(endDate())}};
    ui::RequestRoad::post(
        this, kCaseFlowRepo, fields, ui::RoadOptions::quiet().button(m_download).repeats(),
        [](const GetCaseFlowDownloadResponse &r) {
            // Blank space around the path is cut off first, so a path of spaces counts as missing
            // and ends quietly.
            const QString path = r.file_path.value_or(QString()).trimmed();
            if (path.isEmpty())
                return;
            // Only a web address reaches the desktop; anything else opens
            // nothing, and the opener says the file could not be opened.
            const QUrl url(path, QUrl::StrictMode);
            // Strict parsing leaves the URL invalid when the text holds characters that are not
            // allowed, such as a space, instead of repairing it. A success is only logged.
            if (ui::SystemOpener::open(url))
                qCInfo(lcAutoRecon) << "opened the reconciliation report";
        });
}

// Name and account are trimmed before they are tested. A bank without an account shows its name
// alone, one without a name shows "-", so account "123" without a name reads "- (123)".
QString AutoRecon::bankLabel(const BankDetail &bank)
{
    const QString name = bank.bank_name.value_or(QString()).trimmed();
    const QString account = bank.account_number.value_or(QString()).trimmed();
    if (account.isEmpty())
        return name.isEmpty() ? QStringLiteral("-") : name;
    return (name.isEmpty() ? QStringLiteral("-") : name) + QStringLiteral(" (") + account + QLatin1Char(')');
}

// Texts and marks are built side by side and must stay equal in length, since they are paired line
// by line. The list comes from the last successful load; before that the dialog offers only "ALL
// BANKS".
void AutoRecon::selectBankModal()
{
    QStringList texts = {QStringLiteral("ALL BANKS")};
    QList<bool> marks = {!m_bankId};
    for (const BankDetail &bank : std::as_const(m_banks)) {
        texts << bankLabel(bank);
        // While no bank is chosen this is false for every bank, whatever its id, so "ALL BANKS" is
        // the only marked line.
        marks << (m_bankId && bank.project_bank_id == m_bankId);
    }
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Bank");
    o.lines = ui::ChoiceDialog::linesOf(texts, marks);
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("Close")};
    o.closeOnOutsideTap = false;
    // Each line counts 52 pixels up to a ceiling of 360: three banks make four lines and 208
    // pixels, while seven lines would need 364 and get 360.
    o.contentSize = QSize(460, qMin(int(texts.size()) * 52, 360));
    QPointer<AutoRecon> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            // The dialog is ended before the choice is applied; the page is checked separately
            // because it may be gone while the dialog still answers.
            dialog->finish();
            if (self)
                self->chooseBank(line - 1); // line 0 is "ALL BANKS"
            return true;
        },
        {});
}

void AutoRecon::chooseBank(int index)
{
    if (index < 0 || index >= m_banks.size()) {
        m_bankId.reset();
        m_bankName.reset();
    } else {
        // Id and name are set and cleared together: the requests and the dialog marks use the id,
        // the bank box shows the name.
        m_bankId = m_banks.at(index).project_bank_id;
        m_bankName = m_banks.at(index).bank_name;
    }
    // Choosing does not reload: "Apply" does.
    refresh();
}

QString AutoRecon::bankBoxText() const
{
    return m_bankName && !m_bankName->isEmpty() ? *m_bankName : QStringLiteral("All banks");
}

// A missing text gives an empty cell, whereas a missing or invalid date gives "-".
QStringList AutoRecon::entryCells(const CaseflowList &e)
{
    return {formatDate(validDate(e.created_at)),
            e.transation_name.value_or(QString()),
            e.payment_type.value_or(QString()),
            formatDate(validDate(e.bank_date)),
            entryAmount(e.debit_amount),
            entryAmount(e.credit_amount)};
}

// Asks the stack which page is in front, so it is false during a load even when there are no
// entries.
bool AutoRecon::showsNoData() const { return m_list->currentWidget() == m_noData; }

QList<QStringList> AutoRecon::balanceLines() const
{
    QList<QStringList> out;
    for (ui::AppText *a : m_balanceAmounts)
        out << QStringList{a->accessibleName(), a->fullText()};
    return out;
}

// Redraws everything from the members and sends no request, so it may be called after any change
// of state. The table is refilled even while the spinner covers it.
void AutoRecon::refresh()
{
    m_bankText->setText(bankBoxText());
    QList<QStringList> rows;
    for (const CaseflowList &e : std::as_const(m_entries))
        rows << entryCells(e);
    m_table->setLines(rows);
    // Loading comes before the row count; otherwise the first load would show the empty text
    // before any answer had come.
    if (m_loading)
        m_list->setCurrentIndex(2);
    else
        m_list->setCurrentWidget(rows.isEmpty() ? m_noData : static_cast<QWidget *>(m_table));
    m_balanceAmounts.at(0)->setText(currencyFormatText(m_companyTotal));
    m_balanceAmounts.at(1)->setText(currencyFormatText(m_notReflected));
    // The bank's balance is not read from the answer but worked out here from the other two
    // totals, so it changes together with them.
    m_balanceAmounts.at(2)->setText(currencyDifferenceText(m_companyTotal, m_notReflected));
}

} // namespace orvane::budget
