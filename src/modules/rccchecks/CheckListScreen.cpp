/*
 * Shows the saved and submitted checklists of one slab as recycled cards and leads on to the
 * forms, the PDFs, the attached files and the web pages. The constructor builds the widgets and
 * then sends the list request; the answer fills m_records and m_address, and rebuild() gives the
 * card list its row count, after which cards are made by makeCard() and filled by bindCard(). A
 * button looks up its record by row at the moment of the click, so no card holds a record. A form
 * opened from here triggers the request again when it closes, which brings new and changed
 * checklists into the list.
 */
#include "CheckListScreen.h"

#include "CheckListForm.h"
#include "ChecklistRules.h"
#include "ScreenParts.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::rccchecks {

// Folders given to Settings::mediaUrl(): this one for a checklist's own PDF, the next for the
// files attached to it.
static const QString kPdfFolder = QStringLiteral("images/project-slab-check");
static const QString kDocumentFolder = QStringLiteral("images/slab-check-document");

CheckListScreen::CheckListScreen(const NotificationArgs &args, QWidget *parent)
    : CheckListScreen(ChecklistListVariant{}, args, parent)
{
}

// The variant is moved into m_variant, so the body must read the member and not the emptied
// parameter.
CheckListScreen::CheckListScreen(ChecklistListVariant variant, const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_variant(std::move(variant)), m_args(args)
{
    setObjectName(m_variant.objectName);
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The selector is "#" plus the object name set above, "#CheckListScreen" by default; the two
    // must come from the same value or the look would not match this widget.
    ui::setLook(this, ui::Look(QLatin1Char('#') + m_variant.objectName).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.project_name, m_args.towar_name), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_title);

    auto *header = new QWidget(this);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(16, 12, 16, 12);
    auto *detailed = outlineLink(QStringLiteral("Detailed Checklist"), header);
    detailed->setObjectName(QStringLiteral("detailedChecklist"));
    connect(detailed, &QPushButton::clicked, this, [this] { openDetailed(); });
    detailed->setVisible(m_variant.detailedChecklist);
    ui::AppText *heading = boldText(m_variant.heading, 18, header);
    heading->setObjectName(QStringLiteral("checklistHeading"));
    ui::AppText::Style centred = heading->style();
    centred.align = Qt::AlignCenter; // AppText paints by its style, not by QLabel's alignment
    heading->setStyle(centred);
    // Balances the link so that the heading stays in the middle.
    auto *spacer = new QWidget(header);
    // A hidden link takes no room in the layout, so its counterweight must then be 0. A link 150
    // px wide gets a 150 px spacer, and the heading, with the stretch of 1, fills what is left
    // between two equal sides.
    spacer->setFixedWidth(m_variant.detailedChecklist ? detailed->sizeHint().width() : 0);
    hl->addWidget(spacer);
    hl->addWidget(heading, 1);
    hl->addWidget(detailed);
    lay->addWidget(header);
    lay->addWidget(divider(this));

    // A card for each checklist in view, a grey rule between cards.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("checklistBody"));
    // The window's colour shows behind the cards, painted by the list: a
    // scroll moves the pixels.
    m_list->setBackground(palette().color(QPalette::Window));
    m_list->setPadding(QMargins(16, 0, 16, 0));
    m_list->setSpacing(0);
    m_list->setBindAhead(6);
    // The binder ignores the row's value and passes on the index alone, because bindCard() reads
    // m_records. The records must therefore be stored before the row count is set.
    m_list->setRowFactory([this](QWidget *parent) { return makeCard(parent); },
                          [this](QWidget *card, const QVariant &, int index) { bindCard(card, index); });
    ui::AppText::Style es;
    es.fontSize = 16;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Record Found"), es);
    m_empty->setMinimumHeight(200);
    m_list->setHeader(m_empty);
    m_empty->hide(); // until an answer with no checklists
    lay->addWidget(m_list, 1);

    QList<QPushButton *> buttons;
    lay->addWidget(bottomBar({QStringLiteral("CREATE CHECKLIST")}, &buttons, this));
    // bottomBar() hands its buttons back through the list; one caption was given, so the first
    // entry is the create button.
    m_create = buttons.first();
    connect(m_create, &QPushButton::clicked, this, [this] { openNewForm(); });

    // Comes last because the answer ends in rebuild(), which uses m_empty and m_list.
    getCheckStatus();
}

// Posts the user, project, tower and slab ids and stores the list and the web address from the
// answer. A missing slab id is sent as an empty text. m_records isn't cleared first, so the old
// cards stay in view until an answer arrives; if two requests overlap, the answer that comes last
// is the one shown.
void CheckListScreen::getCheckStatus()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("slab_id"), m_args.response.slab_id.value_or(QString())}};
    // The answer may arrive after the page was closed and deleted; the guarded pointer is null by
    // then and the handler returns without touching a member.
    QPointer<CheckListScreen> self(this);
    ui::RequestRoad::post<GetAllCheckListResponse>(this, m_variant.operation, fields,
                                                   ui::RoadOptions::quiet().needsSession(), [self](const GetAllCheckListResponse &r) {
                                                       if (!self)
                                                           return;
                                                       self->m_records = r.check_list;
                                                       self->m_address = r.web_check_list_url;
                                                       self->rebuild();
                                                   });
}

// One row: a 300 px label, the dash, the value, and an element at the right end.
static QWidget *detailRow(const QString &label, const QString &value, QWidget *right, QWidget *parent, bool wrap = false)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("detailRow"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 4, 0, 4);
    lay->setSpacing(10);
    auto *l = new ui::AppText(label, 16, row);
    l->setFixedWidth(300);
    // With wrapping, the label and the dash are held at the top, beside the first line of the
    // value; the empty alignment lets them fill the height of the row.
    const Qt::Alignment level = wrap ? Qt::AlignTop : Qt::Alignment();
    lay->addWidget(l, 0, level);
    auto *dash = new QLabel(row);
    dash->setPixmap(Pictures::dash(14));
    lay->addWidget(dash, 0, level);
    ui::AppText::Style vs;
    vs.fontSize = 16;
    vs.wrap = wrap;
    if (wrap)
        vs.align = Qt::AlignLeft | Qt::AlignTop;
    auto *v = new ui::AppText(value, vs, row);
    v->setObjectName(QStringLiteral("rowValue"));
    lay->addWidget(v, 1, level);
    if (right) {
        // The buttons and texts passed in have no parent yet; the row adopts them and so deletes
        // them with itself.
        right->setParent(row);
        lay->addWidget(right);
    }
    // The 30 px given to the black buttons and the 4 px margins above and below make 38, so a row
    // with text alone is no lower than one with such a button.
    row->setMinimumHeight(38);
    return row;
}

static QPushButton *blackButton(const QString &text)
{
    auto *b = new ui::PrimaryButton(text, nullptr, {},
                                    ui::ButtonShape().tall(30).corners(6).pad(0, 14).text(ui::Theme::Size::Body).hugging());
    // A short caption such as "Edit" still gets 96 px, which limits how much the button changes in
    // width when its card is bound to another record.
    b->setMinimumWidth(96);
    return b;
}

namespace {

// A checklist's card: who edited or submitted it, the company with "Edit" or
// "View Pdf", the date with "View Docs" when it has files, the category and
// the notes; a grey rule above every card but the first. The list recycles
// its cards: setRecord() shows another checklist.
class RecordCard : public QWidget {
public:
    // Builds every row once with its varying texts empty. Afterwards setRecord() changes only
    // texts, visibility and the enabled state, so binding a card creates no widgets.
    RecordCard(const ChecklistListVariant &variant, QWidget *parent) : QWidget(parent), m_variant(variant)
    {
        setObjectName(QStringLiteral("checklistCard"));
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        m_rule = divider(this, ui::Theme::color(ui::Role::SoftOutline));
        outer->addWidget(m_rule);
        auto *lay = new QVBoxLayout;
        lay->setContentsMargins(0, 12, 0, 12);
        lay->setSpacing(2);
        outer->addLayout(lay);

        ui::AppText::Style ts;
        ts.fontSize = 14;
        ts.color = ui::Theme::color(ui::Role::MutedInk);
        m_type = new ui::AppText(QString(), ts);
        QWidget *by = detailRow(QString(), QString(), m_type, this);
        // detailRow() names only the value, so the label is fetched as the first item of the row's
        // layout. The cast is unchecked: the label must stay the first widget added there.
        m_byLabel = static_cast<ui::AppText *>(by->layout()->itemAt(0)->widget());
        // Found by name because the type text at the right end of this row is an AppText as well.
        m_by = by->findChild<ui::AppText *>(QStringLiteral("rowValue"));
        lay->addWidget(by);

        m_action = blackButton(QString());
        QWidget *company = detailRow(QStringLiteral("Company"), QString(), m_action, this);
        m_company = company->findChild<ui::AppText *>(QStringLiteral("rowValue"));
        lay->addWidget(company);

        m_docs = m_variant.blackViewDocs ? blackButton(QStringLiteral("View Docs")) : outlineLink(QStringLiteral("View Docs"), nullptr);
        QWidget *date = detailRow(QStringLiteral("Date"), QString(), m_docs, this);
        m_date = date->findChild<ui::AppText *>(QStringLiteral("rowValue"));
        lay->addWidget(date);

        m_categoryRow = detailRow(QStringLiteral("Category"), QString(), nullptr, this);
        m_category = m_categoryRow->findChild<ui::AppText *>(QStringLiteral("rowValue"));
        lay->addWidget(m_categoryRow);
        QWidget *notes = detailRow(QStringLiteral("Notes"), QString(), nullptr, this, m_variant.wrappingNotes);
        m_notes = notes->findChild<ui::AppText *>(QStringLiteral("rowValue"));
        lay->addWidget(notes);
    }
    // The card may still show another checklist, so every varying part has to be set on each call;
    // one left out would carry over from the earlier record.
    void setRecord(const CheckList &record, bool ruled)
    {
        const bool saved = record.isSaved();
        m_rule->setVisible(ruled);
        // Tests whether a type is present, not whether it has text: "A" gives "(A)" and a present
        // but empty type gives "()". An absent one hides the text unless the variant asks for the
        // parentheses.
        const bool typed = record.checklist_type || m_variant.emptyTypeParentheses;
        m_type->setText(typed ? QStringLiteral("(") + record.checklist_type.value_or(QString()) + QStringLiteral(")") : QString());
        m_type->setVisible(typed);
        m_byLabel->setText(saved ? QStringLiteral("Edited By") : QStringLiteral("Submitted By"));
        m_by->setText(record.user_name.value_or(QString()));
        m_action->setText(saved ? QStringLiteral("Edit") : QStringLiteral("View Pdf"));
        // Nothing to show without a file.
        m_action->setEnabled(saved || !record.salb_check_pdf.value_or(QString()).isEmpty());
        m_company->setText(record.company_name.value_or(QString()));
        m_docs->setVisible(!record.slab_check_document.isEmpty());
        m_date->setText(record.project_slab_check_date.value_or(QString()));
        m_categoryRow->setVisible(record.category_name != QString());
        m_category->setText(record.category_name.value_or(QString()));
        m_notes->setText(record.project_slab_remark.value_or(QString()));
    }
    QPushButton *action() const { return m_action; }
    QPushButton *docs() const { return m_docs; }

private:
    // Refers to the screen's own m_variant, which is not copied per card; a card must not be used
    // after the screen's settings are gone.
    const ChecklistListVariant &m_variant;
    QFrame *m_rule;
    ui::AppText *m_type;
    ui::AppText *m_byLabel;
    ui::AppText *m_by;
    QPushButton *m_action;
    ui::AppText *m_company;
    QPushButton *m_docs;
    ui::AppText *m_date;
    QWidget *m_categoryRow;
    ui::AppText *m_category;
    ui::AppText *m_notes;
};

} // namespace

// Connects the buttons once for the life of the card. The handlers ask the list for the row at
// each click, since the card is reused and a row captured here would soon belong to another
// checklist.
QWidget *CheckListScreen::makeCard(QWidget *parent)
{
    auto *card = new RecordCard(m_variant, parent);
    connect(card->action(), &QPushButton::clicked, this, [this, card] {
        const int row = m_list->rowOf(card);
        // Ignores a click while no answer is stored, on a card without a row, or on a row past the
        // end of a newly loaded list. With 3 records, rows 0 to 2 pass.
        if (!m_records || row < 0 || row >= m_records->size())
            return;
        // A copy, because openEdit() opens other pages or closes this one, and a new answer
        // replaces m_records.
        const CheckList record = m_records->at(row);
        if (record.isSaved()) {
            openEdit(record);
            return;
        }
        const QString pdf = record.salb_check_pdf.value_or(QString());
        if (!pdf.isEmpty())
            ui::DocumentOpener::openPdf(pdf, Settings::instance().mediaUrl(kPdfFolder, pdf));
    });
    connect(card->docs(), &QPushButton::clicked, this, [this, card] {
        const int row = m_list->rowOf(card);
        if (m_records && row >= 0 && row < m_records->size())
            viewDocs(m_records->at(row).slab_check_document);
    });
    return card;
}

// Rows above 0 get the grey rule. The cast relies on makeCard() being the list's row factory, so
// that each card is a RecordCard; an index past the records leaves the card as it was.
void CheckListScreen::bindCard(QWidget *card, int index)
{
    if (m_records && index < m_records->size())
        static_cast<RecordCard *>(card)->setRecord(m_records->at(index), index > 0);
}

// Tells three states apart: no answer yet shows neither cards nor text, an empty answer shows the
// text, and 4 records give 4 rows. Scroll::Keep matters on the reload after a form, when the user
// should return to the same place in the list.
void CheckListScreen::rebuild()
{
    m_empty->setVisible(m_records && m_records->isEmpty());
    m_list->setRowCount(m_records ? int(m_records->size()) : 0, ui::CardScroller::Scroll::Keep);
}

QList<QWidget *> CheckListScreen::cards() const { return m_list->cards(); }

// A file's name is both the caption of its tile and, under the documents folder, its address. A
// file without a name still gets a tile, with an empty caption.
void CheckListScreen::viewDocs(const QList<SlabCheckDocument> &documents)
{
    QList<ui::DocumentTile> tiles;
    for (const SlabCheckDocument &d : documents) {
        const QString name = d.document_name.value_or(QString());
        tiles.append({name, Settings::instance().mediaUrl(kDocumentFolder, name)});
    }
    ui::DocumentTilesOptions o;
    o.title = QStringLiteral("View Documents");
    o.contentSize = QSize(400, 320);
    o.closeCaption = QStringLiteral("OKAY");
    ui::DocumentTilesDialog::show(this, tiles, o);
}

// The presence of an id decides between a saved and a new checklist; an empty id still counts as
// present and opens the form for editing.
void CheckListScreen::openForm(const std::optional<QString> &checklistId)
{
    const ChecklistFormArguments a = checklistFormArguments(m_args, checklistId);
    QWidget *form = nullptr;
    if (m_variant.form) {
        // Worked on as a copy, so that the editing flag of this one form does not stay in the
        // list's settings.
        ChecklistFormVariant v = *m_variant.form;
        v.editing = checklistId.has_value();
        form = new CheckListForm(std::move(v), a);
    } else {
        // The two form classes are different pointer types; casting one branch to QWidget lets the
        // other convert to it, as the conditional needs a common type.
        form = checklistId ? static_cast<QWidget *>(new CreateCheckList(a)) : new CreateNewCheckList(a);
    }
    QPointer<CheckListScreen> self(this);
    // The callback ignores the form's result, so the list is asked for again even when nothing was
    // saved.
    ui::Navigator::instance().push(form, [self](const QVariant &) {
        if (self)
            self->getCheckStatus();
    });
}

void CheckListScreen::openNewForm() { openForm(std::nullopt); }

// A present but empty web address leads to the form in the program. A record without an id passes
// an empty text there, not an absent id, so it is never mistaken for a new checklist.
void CheckListScreen::openEdit(const CheckList &record)
{
    if (record.web_check_list_url == QString()) {
        openForm(record.project_slab_check_id.value_or(QString()));
        return;
    }
    // Edited on the web: leave for the browser only when it really opened.
    const QUrl url(record.web_check_list_url.value_or(QString()));
    if (ui::SystemOpener::open(url))
        close();
}

void CheckListScreen::openDetailed()
{
    // The screen closes at once, whatever follows; an empty address, or one
    // the system opener refuses (not http/https), opens nothing.
    const QString address = m_address.value_or(QString());
    // The address was copied beforehand because closing may delete this screen and m_address with
    // it; no member may be used after this call.
    close();
    if (!address.isEmpty())
        ui::SystemOpener::open(QUrl(address));
}

// Hides QWidget::close(), which is not virtual: inside this class the name pops the page from the
// navigator, while a call through a QWidget pointer still runs Qt's version.
void CheckListScreen::close() { ui::Navigator::instance().popPage(this); }

} // namespace orvane::rccchecks
