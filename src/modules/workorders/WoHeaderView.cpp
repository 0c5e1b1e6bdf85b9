/*
 * Collects the header of a work-order request and passes it on to the next step; one form serves
 * three kinds of request. The constructor builds loading, failure and form pages, then posts for
 * the defaults; applyGrades() stores the answer and brings up the form. Choosing a type copies
 * that grade's companies into the company picker's lists, so the pickers share m_grades,
 * m_shownCompanies and m_companyBase. next() checks the entries in order, fills a WoRequestHeader
 * and pushes the percentage page or the quantity items page.
 */
#include "WoHeaderView.h"

#include "QuantityWoItemsView.h"
#include "RequestWorkOrderPercentage.h"
#include "WoRules.h"
#include "WoWidgets.h"
#include "core/Preferences.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/InputFormatters.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvane::workorders {


namespace {


// The hint serves as the accessible name too, so a screen reader can still name the field once
// typed text has replaced the placeholder.
QLineEdit *inputField(const QString &hint, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    f->setAccessibleName(hint);
    f->setMinimumHeight(42);
    ui::setLook(f, woFieldLook(QStringLiteral("QLineEdit"), 6)
                       .padding(6, 10)
                       .fill(ui::Role::Surface)
                       .font(ui::Theme::Size::Medium)
                       .on(QStringLiteral(":focus"), woFocusLook()));
    return f;
}

// The input method hint just suggests a keyboard; it is the formatter that restricts what can be
// typed. Text that gets past it may still not be a number, so next() tests it again with
// isNumberText().
QLineEdit *decimalField(const QString &hint, QWidget *parent)
{
    QLineEdit *f = inputField(hint, parent);
    f->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ui::setInputFormatters(f, {new ui::DecimalTextInputFormatter(3)});
    return f;
}

// Company entries carry -1 as their source because they don't point into m_grades. A missing name
// becomes empty text, while a missing id stays unset, so that "no id" can be told from an id in
// the isChosen tests.
PickEntry companyEntry(const std::optional<QString> &name, const std::optional<QString> &id)
{
    return PickEntry{name.value_or(QString()), id, -1};
}

} // namespace

WoHeaderView::WoHeaderView(Kind kind, WizardContext ctx, const QString &objectName, QWidget *parent)
    : WizardScreen(std::move(ctx), objectName, parent), m_kind(kind)
{
    // Must be set before buildForm(), which copies it into the date field. Starting with today
    // means the user can go on without opening the date picker.
    m_completionDate = shortDateText(QDate::currentDate());

    auto *host = new QWidget(this);
    m_stack = new QStackedLayout(host);
    body()->addWidget(host, 1);

    m_loadingPage = new QWidget(host);
    auto *ll = new QVBoxLayout(m_loadingPage);
    ll->setAlignment(Qt::AlignCenter);
    if (m_kind == Kind::QuantityContractor)
        ll->addWidget(new ui::RingSpinner(Qt::black, m_loadingPage, 40, 4), 0, Qt::AlignCenter);
    else
        ll->addWidget(new ui::BusyAnimation(false, m_loadingPage), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loadingPage);

    // loadFailurePanel() hands its button back through this pointer, so the connection can be made
    // only after that call.
    QPushButton *retry = nullptr;
    m_failurePage = ui::loadFailurePanel(QStringLiteral("The work-order details could not be loaded."), host, &retry);
    m_failurePage->setObjectName(QStringLiteral("woHeaderFailure"));
    connect(retry, &QPushButton::clicked, this, [this] { fetchDefaultWorkOrderCreate(); });
    m_stack->addWidget(m_failurePage);

    m_formPage = new QWidget(host);
    buildForm(m_formPage);
    m_stack->addWidget(m_formPage);
    m_stack->setCurrentWidget(m_loadingPage);

    // Comes last because the answer is written into widgets and pages made above: applyGrades()
    // reads m_typeField and switches m_stack.
    fetchDefaultWorkOrderCreate();
}

void WoHeaderView::buildForm(QWidget *form)
{
    const bool consultant = m_ctx.consultant();
    const bool percentage = m_kind == Kind::Percentage;
    auto *lay = new QVBoxLayout(form);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // Heading row: the title in the middle, the invitation at the right.
    auto *head = new QWidget(form);
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(24, 14, 24, 10);
    // The same choice as in invite(): a percentage request follows the context's role, a quantity
    // request its kind. Change both together, or the button will name one party and open the link
    // of the other.
    QString inviteText;
    if (m_kind == Kind::Percentage)
        inviteText = consultant ? QStringLiteral("INVITE CONSULTANT") : QStringLiteral("INVITE CONTRACTOR");
    else
        inviteText = m_kind == Kind::QuantityConsultant ? QStringLiteral("INVITE CONSULTANT") : QStringLiteral("INVITE CONTRACTOR");
    QPushButton *invite = inviteButton(inviteText, head);
    connect(invite, &QPushButton::clicked, this, [this] { this->invite(); });
    // An empty block as wide as the button balances it on the left; without it the heading would
    // be centred in the remaining space and sit too far left.
    auto *spacer = new QWidget(head);
    spacer->setFixedWidth(invite->sizeHint().width());
    hl->addWidget(spacer);
    hl->addWidget(woHeading(percentage ? QStringLiteral(" REQUEST WORK ORDER - PERCENTAGE ") : QStringLiteral("WORK ORDER QUANTITY"),
                            18, head),
                  1);
    hl->addWidget(invite);
    lay->addWidget(head);
    // The quantity request goes on to an items step, so it shows its position, counted from 0; the
    // percentage request has no indicator.
    if (!percentage)
        lay->addWidget(new WoStepIndicator(0, form));
    lay->addWidget(woDivider(form));

    auto *scroll = new QScrollArea(form);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    rows->setObjectName(QStringLiteral("woHeaderRows"));
    auto *rl = new QVBoxLayout(rows);
    rl->setContentsMargins(32, 12, 32, 16);
    rl->setSpacing(4);

    // Type and company.
    QString typeLabel;
    QString companyLabel;
    QString dateLabel;
    if (m_kind == Kind::Percentage) {
        typeLabel = consultant ? QStringLiteral("Consultant Type") : QStringLiteral("Required Skill");
        companyLabel = consultant ? QStringLiteral("Consultant Company") : QStringLiteral("Contractor Company");
        dateLabel = QStringLiteral("Est. Completion Date ");
    } else if (m_kind == Kind::QuantityContractor) {
        typeLabel = QStringLiteral("Required Skill");
        companyLabel = QStringLiteral("Contractor Name");
        dateLabel = QStringLiteral("Select Completion Date ");
    } else {
        typeLabel = QStringLiteral("Consultant Type");
        companyLabel = QStringLiteral("Consultant Company");
        dateLabel = QStringLiteral("Select Completion Date --");
    }
    m_typeField = new TapField(consultant ? QStringLiteral("Select Consultant Type") : QStringLiteral("Select Required Skill"), rows);
    m_typeField->setObjectName(QStringLiteral("typeField"));
    connect(m_typeField, &TapField::tapped, this, &WoHeaderView::openTypePicker);
    rl->addWidget(woFormRow(typeLabel, m_typeField, rows));
    m_companyField = new TapField(consultant ? QStringLiteral("Select Consultant Company") : QStringLiteral("Select Contractor Company"), rows);
    m_companyField->setObjectName(QStringLiteral("companyField"));
    connect(m_companyField, &TapField::tapped, this, &WoHeaderView::openCompanyPicker);
    rl->addWidget(woFormRow(companyLabel, m_companyField, rows));

    m_requirement = inputField(QStringLiteral("Enter Requirement For"), rows);
    m_requirement->setObjectName(QStringLiteral("requirementField"));
    rl->addWidget(woFormRow(QStringLiteral("Requirement For"), m_requirement, rows));

    m_dateField = new TapField(percentage ? QStringLiteral("Est. Completion Date") : QStringLiteral("Select Completion Date"), rows);
    m_dateField->setObjectName(QStringLiteral("dateField"));
    m_dateField->setArrowShown(false);
    m_dateField->setText(m_completionDate);
    connect(m_dateField, &TapField::tapped, this, &WoHeaderView::openDatePicker);
    rl->addWidget(woFormRow(dateLabel, m_dateField, rows));

    // These three fields are created for the percentage kind alone. Code that serves all the kinds
    // must not touch them; next() reads them inside its own percentage branch.
    if (percentage) {
        auto *pair = new QWidget(rows);
        auto *pl = new QHBoxLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(8);
        m_bu = decimalField(QStringLiteral("Enter B.U."), pair);
        m_bu->setObjectName(QStringLiteral("buField"));
        m_quantity = decimalField(QStringLiteral("Enter Quantity"), pair);
        m_quantity->setObjectName(QStringLiteral("quantityField"));
        ui::AppText::Style ss;
        ss.fontSize = 26;
        ss.align = Qt::AlignCenter;
        pl->addWidget(m_bu, 1);
        pl->addWidget(new ui::AppText(QStringLiteral(" / "), ss, pair));
        pl->addWidget(m_quantity, 1);
        // At most one of the two holds text: typing into one empties the other.
        connect(m_bu, &QLineEdit::textEdited, this, [this] { m_quantity->clear(); });
        // textEdited reports the user's typing but not clear(), so the two handlers don't set each
        // other off. With textChanged, typing 5 into one field while the other holds 12 would
        // clear the 12, and that change would in turn wipe the 5.
        connect(m_quantity, &QLineEdit::textEdited, this, [this] { m_bu->clear(); });
        rl->addWidget(woFormRow(QStringLiteral("B.U. / Quantity"), pair, rows));
        m_rate = decimalField(QStringLiteral("Enter Rate"), rows);
        m_rate->setObjectName(QStringLiteral("rateField"));
        rl->addWidget(woFormRow(QStringLiteral("Rate"), m_rate, rows));
    }

    m_gst = new QCheckBox(rows);
    m_gst->setObjectName(QStringLiteral("gstBox"));
    m_gst->setAccessibleName(QStringLiteral("Add GST"));
    ui::setLook(m_gst, ui::Look(QStringLiteral("QCheckBox::indicator"))
                           .set(QStringLiteral("width"), ui::Look::pixels(30))
                           .set(QStringLiteral("height"), ui::Look::pixels(30)));
    // Keeps the flag as the text that goes into the request header. toggled fires on a change
    // only, so until the box is first clicked the member keeps its initial value.
    connect(m_gst, &QCheckBox::toggled, this, [this](bool on) { m_gstStatus = on ? QStringLiteral("1") : QStringLiteral("0"); });
    auto *gstHost = new QWidget(rows);
    auto *gl = new QHBoxLayout(gstHost);
    gl->setContentsMargins(0, 0, 0, 0);
    m_gst->setParent(gstHost);
    gl->addWidget(m_gst);
    gl->addStretch();
    rl->addWidget(woFormRow(QStringLiteral("Add GST"), gstHost, rows));

    m_note = new QPlainTextEdit(rows);
    m_note->setObjectName(QStringLiteral("noteField"));
    m_note->setPlaceholderText(QStringLiteral("Add Note"));
    // Tab moves on to the next field, as in the one-line inputs, instead of putting a tab
    // character into the note.
    m_note->setTabChangesFocus(true);
    QFont nf(ui::appFontFamily());
    nf.setPixelSize(15);
    m_note->setFont(nf);
    // Room for four lines of this font plus 18 pixels around them. The height is worked out from
    // nf, so it follows a change of the pixel size above; longer notes scroll.
    m_note->setFixedHeight(QFontMetrics(nf).lineSpacing() * 4 + 18);
    ui::setLook(m_note, woFieldLook(QStringLiteral("QPlainTextEdit"), 6)
                            .padding(3)
                            .fill(ui::Role::Surface)
                            .on(QStringLiteral(":focus"), woFocusLook()));
    rl->addWidget(woFormRow(QStringLiteral("Add Note"), m_note, rows));

    ui::PickedFilesStrip::Options fo;
    fo.extensions = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    fo.dialogCaption = QStringLiteral("Attach Detailed Quotes");
    m_files = new ui::PickedFilesStrip(fo, rows);
    m_files->setObjectName(QStringLiteral("quoteFiles"));
    rl->addWidget(woFormRow(QStringLiteral("Upload file \n(Attach Detailed Quotes)"), m_files, rows));
    rl->addStretch();
    scroll->setWidget(rows);
    woWhite(scroll);
    lay->addWidget(scroll, 1);

    m_next = new ui::SimpleButton(QStringLiteral("NEXT"), form, [this] { next(); });
    m_next->setObjectName(QStringLiteral("nextButton"));
    auto *foot = new QWidget(form);
    auto *fl = new QHBoxLayout(foot);
    fl->setContentsMargins(24, 8, 24, 12);
    fl->addWidget(m_next);
    lay->addWidget(foot);
}

// Posts for the types and companies, from the constructor, from the retry button and, for the
// contractor's quantity request, after the next page closes. Both kinds of answer are turned into
// the same WoGrade and PickEntry lists, so nothing after applyGrades() depends on which record was
// read.
void WoHeaderView::fetchDefaultWorkOrderCreate()
{
    // One request at a time: pressing retry again while one is running does nothing. Every
    // callback that finds the view alive must therefore reset m_fetching, or no later fetch would
    // start.
    if (m_fetching)
        return;
    // The loading page appears until a first answer has been applied. Later refreshes run behind
    // the form, so the user's entries stay in view.
    if (!m_loaded)
        m_stack->setCurrentWidget(m_loadingPage);
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_ctx.projectId},
                            {QStringLiteral("towar_id"), m_ctx.towarId},
                            {QStringLiteral("type"), m_ctx.consultant() ? QStringLiteral("1") : QStringLiteral("0")}};
    m_fetching = true;
    // The answer may come after the view has been closed. The guarded pointer turns null then, and
    // the callbacks return before touching a member.
    QPointer<WoHeaderView> self(this);
    auto failed = [self](const ui::RoadFailure &) {
        if (!self)
            return;
        self->m_fetching = false;
        // A later refresh that fails leaves the form as it was.
        if (!self->m_loaded)
            self->showFailure();
    };
    // The operation and fields are the same for all kinds; the record used to read the answer
    // differs. The quantity record is the one whose grades have their own units.
    if (m_kind == Kind::QuantityContractor) {
        ui::RequestRoad::post<quantity::ResponseWorkorderQuantity>(
            this, kGetDefaultWoCreate, fields, ui::RoadOptions::quiet().needsSession(),
            [self](const quantity::ResponseWorkorderQuantity &r) {
                if (!self)
                    return;
                QList<WoGrade> grades;
                for (const quantity::GradeList &g : r.grade_list) {
                    WoGrade w{g.grader_name.value_or(QString()), g.grade_id, {}, g.grade_unit};
                    for (const quantity::CompanyList &c : g.company_list)
                        w.companies.append(companyEntry(c.company_name, c.company_id));
                    grades.append(w);
                }
                QList<PickEntry> top;
                for (const quantity::CompanyList &c : r.company_list)
                    top.append(companyEntry(c.company_name, c.company_id));
                self->m_fetching = false;
                self->applyGrades(grades, top);
            },
            failed);
    } else {
        ui::RequestRoad::post<create::ResponseWorkorderCreate>(
            this, kGetDefaultWoCreate, fields, ui::RoadOptions::quiet().needsSession(),
            [self](const create::ResponseWorkorderCreate &r) {
                if (!self)
                    return;
                QList<WoGrade> grades;
                for (const create::GradeList &g : r.grade_list) {
                    // The last member, the units, stays empty: this record's grades have none, and
                    // next() passes units on for the contractor's quantity request alone.
                    WoGrade w{g.grader_name.value_or(QString()), g.grade_id, {}, {}};
                    for (const create::CompanyList &c : g.company_list)
                        w.companies.append(companyEntry(c.company_name, c.company_id));
                    grades.append(w);
                }
                QList<PickEntry> top;
                for (const create::CompanyList &c : r.company_list)
                    top.append(companyEntry(c.company_name, c.company_id));
                self->m_fetching = false;
                self->applyGrades(grades, top);
            },
            failed);
    }
}

void WoHeaderView::showFailure() { m_stack->setCurrentWidget(m_failurePage); }

void WoHeaderView::applyGrades(const QList<WoGrade> &grades, const QList<PickEntry> &topCompanies)
{
    m_grades = grades;
    // typeEntries() reads m_grades, so the new grades have to be stored first. This also replaces
    // a type list that a search had narrowed.
    m_shownTypes = typeEntries();
    if (m_kind == Kind::QuantityContractor && !m_typeField->text().isEmpty()) {
        // Back from the items step: the chosen type is looked up again by its
        // name; the last grade of that name wins, none keeps the former ids.
        for (const WoGrade &g : std::as_const(m_grades)) {
            if (g.name != m_typeField->text())
                continue;
            m_typeMarker = g.id.value_or(QString());
            m_selectedGradeId = g.id;
            m_companyBase = g.companies;
            m_shownCompanies = g.companies;
            m_units = g.units;
        }
    }
    // A percentage request leaves its company list empty here, so the company picker won't open
    // until a type has been chosen. The quantity kinds start from the answer's own company list
    // and can open it earlier.
    if (m_kind != Kind::Percentage)
        m_shownCompanies = topCompanies;
    m_loaded = true;
    m_stack->setCurrentWidget(m_formPage);
}

// Each entry remembers its grade's position in m_grades, which chooseType() uses to find the grade
// again. With three grades the sources are 0, 1 and 2, and they stay right when a search shows
// only the third. Positions hold just for the current m_grades.
QList<PickEntry> WoHeaderView::typeEntries() const
{
    QList<PickEntry> out;
    for (int i = 0; i < m_grades.size(); ++i)
        out.append(PickEntry{m_grades.at(i).name, m_grades.at(i).id, i});
    return out;
}

void WoHeaderView::openTypePicker()
{
    if (!m_loaded)
        return;
    // With nothing to show, the picker stays closed for two of the kinds; the contractor's
    // quantity request opens it even when the list is empty.
    if (m_kind != Kind::QuantityContractor && m_shownTypes.isEmpty())
        return;
    const bool consultant = m_ctx.consultant();
    PickerSpec spec;
    if (m_kind == Kind::QuantityConsultant)
        spec.title = QStringLiteral("Select Consultant Type");
    else
        spec.title = consultant ? QStringLiteral("SELECT CONSULTANT TYPE") : QStringLiteral("SELECT REQUIRED SKILL");
    spec.searchLabel = consultant ? QStringLiteral("Search Consultant Type") : QStringLiteral("Search Required Skill");
    QPointer<WoHeaderView> self(this);
    // The picker works on this view's own lists through these functions: shown and setShown are
    // the list on display, base is the full one. They hold a guarded pointer, so a picker that
    // outlives the view gets empty lists.
    spec.shown = [self] { return self ? self->m_shownTypes : QList<PickEntry>{}; };
    spec.setShown = [self](const QList<PickEntry> &l) {
        if (self)
            self->m_shownTypes = l;
    };
    spec.base = [self] { return self ? self->typeEntries() : QList<PickEntry>{}; };
    spec.choose = [self](const PickEntry &e) {
        if (self)
            self->chooseType(e);
    };
    spec.isChosen = [self](const PickEntry &e) {
        if (!self)
            return false;
        // The percentage kind compares ids as text, with a missing id read as empty. The test for
        // an empty marker keeps entries without an id from looking chosen before a choice is made.
        if (self->m_kind == Kind::Percentage)
            return !self->m_typeMarker.isEmpty() && e.id.value_or(QString()) == self->m_typeMarker;
        // Two unset optionals compare equal, so without has_value() every entry lacking an id
        // would be marked while nothing is selected.
        return self->m_selectedGradeId.has_value() && e.id == self->m_selectedGradeId;
    };
    openPicker(this, spec);
}

void WoHeaderView::chooseType(const PickEntry &e)
{
    // The source is an index into m_grades. This rejects -1, which company entries carry, and a
    // position past the end if a refresh brought fewer grades while the picker was open.
    if (e.source < 0 || e.source >= m_grades.size())
        return;
    const WoGrade &g = m_grades.at(e.source);
    if (m_kind == Kind::Percentage) {
        // Another type: the company must be chosen again among its companies.
        m_companyName.clear();
        m_companyId.reset();
        m_companyField->clear();
    }
    // The marker is what next() tests for "a type is chosen". A grade without an id gives an empty
    // marker, so it counts as no choice although its name is shown in the field.
    m_typeMarker = g.id.value_or(QString());
    m_selectedGradeId = g.id;
    m_typeField->setText(g.name);
    // Both lists start out the same: m_companyBase stays complete for the picker to search in,
    // m_shownCompanies is what the picker may narrow.
    m_companyBase = g.companies;
    m_shownCompanies = g.companies;
    if (m_kind == Kind::QuantityContractor)
        m_units = g.units;
}

void WoHeaderView::openCompanyPicker()
{
    if (!m_loaded || m_shownCompanies.isEmpty())
        return;
    const bool consultant = m_ctx.consultant();
    PickerSpec spec;
    spec.title = consultant ? QStringLiteral("SELECT CONSULTANT COMPANY") : QStringLiteral("SELECT CONTRACTOR COMPANY");
    spec.searchLabel = consultant ? QStringLiteral("Search Consultant Company") : QStringLiteral("Search Contractor Company");
    QPointer<WoHeaderView> self(this);
    spec.shown = [self] { return self ? self->m_shownCompanies : QList<PickEntry>{}; };
    spec.setShown = [self](const QList<PickEntry> &l) {
        if (self)
            self->m_shownCompanies = l;
    };
    spec.base = [self] { return self ? self->m_companyBase : QList<PickEntry>{}; };
    spec.choose = [self](const PickEntry &e) {
        if (self)
            self->chooseCompany(e);
    };
    spec.isChosen = [self](const PickEntry &e) {
        // An unset id must not match an entry without one, hence has_value() first, as in the type
        // picker.
        return self && self->m_companyId.has_value() && e.id == self->m_companyId;
    };
    openPicker(this, spec);
}

// Name and id are set together since they have different uses: next() requires the name, while the
// id goes into the request and marks the row in the picker.
void WoHeaderView::chooseCompany(const PickEntry &e)
{
    m_companyName = e.name;
    m_companyId = e.id;
    m_companyField->setText(e.name);
}

void WoHeaderView::openDatePicker()
{
    // Read once, so that all the dates passed on agree even around midnight. The last one is 1
    // January twenty years ahead: on any day of 2030 it is 1 January 2050.
    const QDate today = QDate::currentDate();
    QPointer<WoHeaderView> self(this);
    pickDate(this, today, today, QDate(today.year() + 20, 1, 1), [self](std::optional<QDate> d) {
        // No date in the answer leaves the earlier one standing.
        if (self && d)
            self->setCompletionDate(*d);
    });
}

// The text shown and the text sent are the same string: next() copies m_completionDate into the
// header as it is, so another display format would change the request too.
void WoHeaderView::setCompletionDate(const QDate &date)
{
    m_completionDate = shortDateText(date);
    m_dateField->setText(m_completionDate);
}

void WoHeaderView::invite()
{
    bool consultantLink = m_ctx.consultant();
    if (m_kind == Kind::QuantityContractor)
        consultantLink = false;
    else if (m_kind == Kind::QuantityConsultant)
        consultantLink = true;
    openInvitation(consultantLink ? m_ctx.consultantMagicLink : m_ctx.contractorMagicLink);
}

// Hands the condition back so that checks can be chained. In next() they are joined with ||, which
// stops at the first failure, so the user sees one message at a time.
bool WoHeaderView::check(bool ok, const QString &message)
{
    if (!ok)
        ui::MessageAlert::show(this, message);
    return ok;
}

void WoHeaderView::next()
{
    if (!check(!m_typeMarker.isEmpty(), QStringLiteral("Please select consultant type.")) ||
        !check(!m_companyName.isEmpty(), QStringLiteral("Please select consultant company.")) ||
        !check(!m_requirement->text().isEmpty(), QStringLiteral("Please enter requirement for.")))
        return;

    WoRequestHeader h;
    h.companyId = m_companyId.value_or(QString());
    h.orderSubject = m_requirement->text();
    h.estimationDate = m_completionDate;
    h.remarks = m_note->toPlainText();
    h.gstStatus = m_gstStatus;
    h.uploadFiles = m_files->paths();

    if (m_kind == Kind::Percentage) {
        // Text in the B.U. field decides which value is sent, and isBua tells the next page which
        // it was. B.U. "2.5" with rate "40" gives valueOne "2.5", isBua true, valueTwo "40"; an
        // empty B.U. with quantity "12" gives valueOne "12", isBua false.
        const bool bua = !m_bu->text().isEmpty();
        const QString value = bua ? m_bu->text() : m_quantity->text();
        // A lone "." passes the field's filter but is no number.
        if (!check(!value.isEmpty() && isNumberText(value), QStringLiteral("Please enter B.U / Quantity")) ||
            !check(!m_rate->text().isEmpty() && isNumberText(m_rate->text()), QStringLiteral("Please enter rate.")))
            return;
        h.gradeId = m_typeMarker;
        h.valueOne = value;
        h.isBua = bua;
        h.valueTwo = m_rate->text();
        pushNext(new RequestWorkOrderPercentage(m_ctx, h));
        return;
    }
    if (!check(!m_completionDate.isEmpty(), QStringLiteral("Please select estimated completion date.")))
        return;
    // Not empty here: the marker passed the first check, and the marker and this id are always set
    // together from the same grade. The items page gets the id under both names.
    h.gradeId = m_selectedGradeId.value_or(QString());
    h.consultantTypeId = h.gradeId;
    if (m_kind == Kind::QuantityContractor)
        h.gradeUnits = m_units;
    pushNext(new QuantityWoItemsView(m_ctx, h));
}

// The contractor's quantity request reads its defaults again when the user comes back, so that the
// chosen grade's units are current. applyGrades() finds that grade by the name still in the type
// field; the other entries stay as typed.
void WoHeaderView::onNextClosed()
{
    checkNavigation();
    if (m_kind == Kind::QuantityContractor)
        fetchDefaultWorkOrderCreate();
}

// Serves consultants and contractors alike: the labels, the type sent to the server and the
// invitation link follow the role in the context.
RequestWorkOrderConsultant::RequestWorkOrderConsultant(const WizardContext &ctx, QWidget *parent)
    : WoHeaderView(Kind::Percentage, ctx, QStringLiteral("RequestWorkOrderConsultant"), parent)
{
}

// This kind picks the record with units per grade, and with it the refresh in onNextClosed().
QuantityWoView::QuantityWoView(const WizardContext &ctx, QWidget *parent)
    : WoHeaderView(Kind::QuantityContractor, ctx, QStringLiteral("QuantityWoView"), parent)
{
}

// A quantity request that reads the same record as the percentage one, so its header goes on
// without grade units.
QuantityWoConsultantView::QuantityWoConsultantView(const WizardContext &ctx, QWidget *parent)
    : WoHeaderView(Kind::QuantityConsultant, ctx, QStringLiteral("QuantityWoConsultantView"), parent)
{
}

} // namespace orvane::workorders
