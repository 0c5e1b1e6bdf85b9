/*
 * Lets the user certify work on one line of a work order and lists what was certified before. The
 * constructor builds the form from m_args; fetch() then loads the history, adds up m_certified and
 * calls show(), which writes the progress text and makes the history rows. submit() checks the
 * typed figure against the line's quantity and m_certified, so it depends on fetch() having filled
 * that sum, and upload() sends the figure, the remark and the picked files. After a successful
 * upload a dialog closes the page.
 */
#include "WorkOrderQuantification.h"

#include "ContractRules.h"
#include "ContractWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/Alerts.h"
#include "ui/InputFormatters.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RequestRoad.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "modules/contracts/ContractRecords.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {


namespace {
// Turns an unset value into an empty string, so that labels can take it directly.
QString val(const std::optional<QString> &v) { return v.value_or(QString()); }

QLabel *formLabel(const QString &text, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = 700;
    return new ui::AppText(text, s, parent);
}

// hint is the placeholder text and name the object name. The outline grows from 1 to 1.5 and takes
// the primary colour while the field has the focus.
QLineEdit *formField(const QString &hint, const QString &name, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setPlaceholderText(hint);
    f->setMinimumHeight(42);
    ui::setLook(f, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(6).padding(4, 8).font(15)
                      .on(QStringLiteral(":focus"), ui::Look().border(1.5, ui::Role::Primary)));
    return f;
}
} // namespace

// Builds everything that does not depend on the history. Of the widgets made here, show() later
// changes the text of m_progress and adds rows to the layout of m_page.
WorkOrderQuantification::WorkOrderQuantification(const CertifyArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("WorkOrderQuantification"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::ViewerTitleBar(m_args.projectName.toUpper(), this);
    connect(bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    auto *scroll = new QScrollArea;
    // Lets the page follow the width of the scroll area; without it the form would keep its own
    // size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_page = new QWidget(scroll);
    scroll->setWidget(m_page);
    m_stack = new LoadStack(scroll, this);
    connect(m_stack, &LoadStack::retry, this, &WorkOrderQuantification::fetch);
    lay->addWidget(m_stack, 1);

    // The form is made once; the history fills in when it has come.
    auto *pl = new QVBoxLayout(m_page);
    pl->setContentsMargins(24, 14, 24, 14);
    pl->setSpacing(8);
    ui::AppText::Style ns;
    ns.fontSize = 17;
    ns.weight = 700;
    ns.align = Qt::AlignCenter;
    pl->addWidget(new ui::AppText(m_args.woOrderNo, ns, m_page));

    // Type "0" means that the line is measured in percent; other types are quantities in the
    // line's unit. show() makes the same test for the progress text.
    const bool pct = m_args.woType == QLatin1String("0");
    const auto &line = m_args.line;
    auto *head = new QHBoxLayout;
    ui::AppText::Style ts;
    ts.fontSize = 15;
    ts.weight = 600;
    auto *name = new ui::AppText(StringExtension::capitalize(val(line.name)), ts, m_page);
    name->setObjectName(QStringLiteral("lineName"));
    head->addWidget(name, 1);
    const QString unit = val(line.wo_unit_name);
    // Two columns with the same build: first the line's full figure and amount, then the completed
    // ones. The fixed width below keeps them equally wide whatever their texts.
    for (const auto &[figure, amount] : {std::pair{line.percentage, line.amount},
                                         std::pair{line.percentage_completed, line.amount_completed}}) {
        auto *col = new QVBoxLayout;
        ui::AppText::Style cs;
        cs.fontSize = 14;
        cs.align = Qt::AlignRight | Qt::AlignVCenter;
        auto *f = new ui::AppText(figureText(amountOf(figure), pct, unit), cs, m_page);
        f->setObjectName(QStringLiteral("lineFigure"));
        col->addWidget(f);
        col->addWidget(new ui::AppText(currencyFormat(amountOf(amount)), cs, m_page));
        auto *holder = new QWidget(m_page);
        holder->setLayout(col);
        holder->setFixedWidth(160);
        head->addWidget(holder);
    }
    pl->addLayout(head);
    auto *progress = new QProgressBar(m_page);
    progress->setRange(0, 1000);
    // The bar counts in thousandths, and adding 0.5 before the cut to int rounds to the nearest: a
    // share of 0.4567 becomes 457.2 and then 457.
    progress->setValue(int(progressShare(line.percentage_completed, line.percentage) * 1000 + 0.5));
    progress->setTextVisible(false);
    progress->setFixedHeight(8);
    ui::setLook(progress, ui::Look(QStringLiteral("QProgressBar")).fill(ui::Role::Divider).noBorder().radius(4)
                             .on(QStringLiteral("::chunk"), ui::Look().fill(ui::Role::Primary).radius(4)));
    pl->addWidget(progress);

    pl->addSpacing(6);
    pl->addWidget(formLabel(QStringLiteral("Certify Work"), m_page));
    m_certify = formField(QStringLiteral("Enter Certify Work"), QStringLiteral("certifyWork"), m_page);
    ui::setInputFormatters(m_certify, {new ui::DecimalTextInputFormatter(3, m_certify)});
    pl->addWidget(m_certify);
    ui::AppText::Style gs;
    gs.fontSize = 13;
    gs.color = ui::Theme::color(ui::Role::LedgerCaption);
    // Stays empty until show() writes the certified sum into it.
    m_progress = new ui::AppText(QString(), gs, m_page);
    m_progress->setObjectName(QStringLiteral("certifyProgress"));
    pl->addWidget(m_progress);

    pl->addWidget(formLabel(QStringLiteral("Upload Fact Sheet"), m_page));
    ui::PickedFilesStrip::Options fo;
    fo.extensions = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    fo.tileSide = 90;
    fo.dialogCaption = QStringLiteral("Upload Fact Sheet");
    m_files = new ui::PickedFilesStrip(fo, m_page);
    pl->addWidget(m_files);

    pl->addWidget(formLabel(QStringLiteral("Remark"), m_page));
    m_remark = formField(QStringLiteral("Enter Remark"), QStringLiteral("remark"), m_page);
    pl->addWidget(m_remark);
    m_submit = new ui::SimpleButton(QStringLiteral("SUBMIT"), m_page, [this] { submit(); });
    m_submit->setObjectName(QStringLiteral("submitButton"));
    pl->addWidget(m_submit);
    auto *rule = new QFrame(m_page);
    rule->setFrameShape(QFrame::HLine);
    ui::setLook(rule, ui::Look().ink(ui::Role::SoftOutline));
    pl->addWidget(rule);
    // Has to remain the last item of the layout, because show() inserts the history rows just
    // before it.
    pl->addStretch();

    // Put off to the event loop, so that whoever creates the page can connect its signals before
    // the request goes out.
    QTimer::singleShot(0, this, [this] { fetch(); });
}

// The cast holds because the constructor creates m_progress as an AppText.
QString WorkOrderQuantification::progressText() const { return static_cast<ui::AppText *>(m_progress)->fullText(); }

void WorkOrderQuantification::fetch()
{
    m_stack->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.projectId},
                            {QStringLiteral("towar_id"), m_args.towerId},
                            {QStringLiteral("trans_work_id"), m_args.lineId}};
    QPointer<WorkOrderQuantification> self(this);
    ui::RequestRoad::post(
        this, kListWoQuatification, fields, ui::RoadOptions::quiet(),
        [self](const certify::ResponseGetCompletedPercentageList &r) {
            if (!self)
                return;
            // Both dates of all entries are checked before any member changes. One unreadable date
            // rejects the whole answer and leaves the history and the sum as they were.
            for (const auto &q : r.quatification_list) {
                if (!q.wo_quatification_update_at.isValid() || !q.wo_quatification_created_at.isValid()) {
                    self->m_stack->showFailed(QStringLiteral("The server's answer could not be read."));
                    Q_EMIT self->answered();
                    return;
                }
            }
            self->m_history = r.quatification_list;
            // Starts again from 0, so that a retry does not count entries twice. Entries of 10 and
            // 15.5 give 25.5, the figure that submit() hands to the check.
            self->m_certified = 0;
            for (const auto &q : r.quatification_list)
                self->m_certified += amountOf(q.wo_quatification_value);
            self->show();
            Q_EMIT self->answered();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            self->m_stack->showFailed(ui::RequestRoad::failureText(f));
            Q_EMIT self->answered();
        });
}

// Can run again after a further fetch(): it overwrites the progress text and replaces the history
// rows. It is not the widget's own show(), which it hides for calls through this class.
void WorkOrderQuantification::show()
{
    const QString line = fixedText(amountOf(m_args.line.percentage), 3);
    const QString done = fixedText(m_certified, 3);
    // The percent sign follows the number directly, while a unit is set off by a space.
    const QString unit = m_args.woType == QLatin1String("0") ? QStringLiteral("%")
                                                             : QLatin1Char(' ') + val(m_args.line.wo_unit_name);
    const QString text = QStringLiteral("( ") + done + QStringLiteral(" / ") + line + unit + QStringLiteral(" Completed )");
    static_cast<ui::AppText *>(m_progress)->setText(text);

    auto *pl = static_cast<QVBoxLayout *>(m_page->layout());
    // The old rows are removed later by the event loop, so the list is cleared here to hold just
    // the rows made below.
    for (QWidget *w : std::as_const(m_historyRows))
        w->deleteLater();
    m_historyRows.clear();
    for (int i = 0; i < m_history.size(); ++i) {
        const auto &q = m_history.at(i);
        auto *block = new QWidget(m_page);
        block->setObjectName(QStringLiteral("historyRow"));
        block->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(block, ui::CardFrame::look(QStringLiteral("historyRow"), ui::CardFrame::Shape()
                                                                              .corners(0)
                                                                              .noFillRule()
                                                                              .outlined(ui::Role::HistoryRule)
                                                                              .edge(QStringLiteral("bottom"))));
        auto *bl = new QVBoxLayout(block);
        bl->setContentsMargins(0, 6, 0, 8);
        bl->setSpacing(2);
        bl->addWidget(dashRow(QStringLiteral("Certified Work"), val(q.wo_quatification_value), block));
        // Stays null for an entry without files, and its date row then gets no button.
        QPushButton *docs = nullptr;
        if (!q.labReports().isEmpty()) {
            docs = cardButton(QStringLiteral("View Docs"), nullptr);
            docs->setObjectName(QStringLiteral("viewDocs"));
            // i is the entry's index in m_history. It stays right because the rows are made anew
            // from the history each time show() runs.
            connect(docs, &QPushButton::clicked, this, [this, i] { viewDocs(i); });
        }
        bl->addWidget(dashRow(QStringLiteral("Certified Date"),
                              englishDate(q.wo_quatification_created_at, QString::fromLatin1(kShortMonthDate)), block,
                              nullptr, docs));
        bl->addWidget(dashRow(QStringLiteral("Remark"), val(q.wo_quatification_remark), block));
        // The last item is the stretch, so count() - 1 is the place just before it. Each block
        // lands behind the previous one, which keeps the order of m_history.
        pl->insertWidget(pl->count() - 1, block);
        m_historyRows.append(block);
    }
    m_stack->showContent();
}

// The check returns a message, a go-ahead or neither. A message is shown and ends the attempt;
// without message and go-ahead nothing happens.
void WorkOrderQuantification::submit()
{
    const CertifyVerdict v =
        checkCertifyWork(m_args.woType, m_certify->text(), amountOf(m_args.line.percentage), m_certified);
    if (!v.message.isEmpty()) {
        ui::MessageAlert::show(this, v.message);
        return;
    }
    if (v.upload)
        upload();
}

// Gathers the whole body before anything is sent. Called from submit() once the figure has passed
// the check, and it does not check it again.
void WorkOrderQuantification::upload()
{
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("trans_work_id"), m_args.lineId);
    // The text is sent as typed, not as the number the check worked with.
    body.addField(QStringLiteral("certify_work"), m_certify->text());
    body.addField(QStringLiteral("remark"), m_remark->text());
    for (const QString &path : m_files->paths()) {
        // The files share one field name, with a part for each. The first one that cannot be read
        // stops the submission, so a certification is not sent with some of its files left out.
        if (!body.addLocalFile(QStringLiteral("upload_lab_image[]"), path, QString())) {
            ui::MessageAlert::show(this, QStringLiteral("Could not read ") + QFileInfo(path).fileName() + QLatin1Char('.'));
            return;
        }
    }
    QPointer<WorkOrderQuantification> self(this);
    ui::RoadOptions o;
    o.alertOnFailure = true;
    // Hands the SUBMIT button to the request, which ties it to this upload.
    o.submit = m_submit;
    // HTTP 200 alone is a certification; its JSON answer is not read beyond a refusal.
    o.only200().anyJsonBody();
    ui::RequestRoad::upload(
        this, kSetWoQuatification, body, o,
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // Comes before the dialog, so listeners hear of the result without waiting for the
            // user to close it.
            Q_EMIT self->submitted();
            QPointer<WorkOrderQuantification> page(self);
            // The dialog may outlast the page; its callback therefore holds a guarded pointer and
            // pops the page only if it still exists.
            ui::PlainDialog::show(self, QStringLiteral("Certify work submitted successfully."),
                                  [page] {
                                      if (page)
                                          ui::Navigator::instance().popPage(page);
                                  },
                                  QStringLiteral("CLOSE"));
        },
        [self](const ui::RoadFailure &) {
            // The signal is sent after a failure too, so it marks the end of an attempt and not
            // its success. The page stays open with the typed values.
            if (self)
                Q_EMIT self->submitted();
        });
}

// entry is an index into m_history, and one outside it is ignored. The dialog gets the entry's
// file names together with the folder they are kept in.
void WorkOrderQuantification::viewDocs(int entry)
{
    if (entry < 0 || entry >= m_history.size())
        return;
    showFilesDialog(this, QStringLiteral("Fact Sheet"), QStringLiteral("images/quatification-img"),
                    m_history.at(entry).labReports(), QStringLiteral("Close"), QString());
}

} // namespace orvane::contracts
