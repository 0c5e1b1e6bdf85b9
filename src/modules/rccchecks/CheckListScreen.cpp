#include "CheckListScreen.h"

#include "CheckListForm.h"
#include "ChecklistRules.h"
#include "ScreenParts.h"
#include "core/Preferences.h"
#include "core/Settings.h"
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::rccchecks {

static const QString kPdfFolder = QStringLiteral("images/project-slab-check");
static const QString kDocumentFolder = QStringLiteral("images/slab-check-document");

CheckListScreen::CheckListScreen(const NotificationArgs &args, QWidget *parent)
    : CheckListScreen(ChecklistListVariant{}, args, parent)
{
}

CheckListScreen::CheckListScreen(ChecklistListVariant variant, const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_variant(std::move(variant)), m_args(args)
{
    setObjectName(m_variant.objectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1{background:#fff;}").arg(m_variant.objectName));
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
    spacer->setFixedWidth(m_variant.detailedChecklist ? detailed->sizeHint().width() : 0);
    hl->addWidget(spacer);
    hl->addWidget(heading, 1);
    hl->addWidget(detailed);
    lay->addWidget(header);
    lay->addWidget(divider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("checklistBody"));
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(16, 0, 16, 0);
    m_list->setSpacing(0);
    m_list->addStretch();
    scroll->setWidget(body);
    lay->addWidget(scroll, 1);

    QList<QPushButton *> buttons;
    lay->addWidget(bottomBar({QStringLiteral("CREATE CHECKLIST")}, &buttons, this));
    m_create = buttons.first();
    connect(m_create, &QPushButton::clicked, this, [this] { openNewForm(); });

    getCheckStatus();
}

void CheckListScreen::getCheckStatus()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_args.project_id},
                            {QStringLiteral("towar_id"), m_args.response.towar_id},
                            {QStringLiteral("slab_id"), m_args.response.slab_id.value_or(QString())}};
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

void CheckListScreen::rebuild()
{
    ui::clearLayout(m_list, 1);
    if (!m_records)
        return;
    if (m_records->isEmpty()) {
        ui::AppText::Style s;
        s.fontSize = 16;
        s.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), s, m_list->parentWidget());
        empty->setMinimumHeight(200);
        m_list->insertWidget(0, empty);
        return;
    }
    int at = 0;
    for (qsizetype i = 0; i < m_records->size(); ++i) {
        if (i > 0)
            m_list->insertWidget(at++, divider(m_list->parentWidget(), QColor(0xbd, 0xbd, 0xbd)));
        m_list->insertWidget(at++, recordCard(m_records->at(i), m_list->parentWidget()));
    }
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
        right->setParent(row);
        lay->addWidget(right);
    }
    row->setMinimumHeight(38);
    return row;
}

static QPushButton *blackButton(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    QFont f(ui::appFontFamily());
    f.setPixelSize(14);
    b->setFont(f);
    b->setFixedHeight(30);
    b->setMinimumWidth(96);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:6px;padding:0 14px;}"
                                    "QPushButton:disabled{background:#777;}"));
    return b;
}

QWidget *CheckListScreen::recordCard(const CheckList &record, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("checklistCard"));
    auto *lay = new QVBoxLayout(card);
    lay->setContentsMargins(0, 12, 0, 12);
    lay->setSpacing(2);
    const bool saved = record.isSaved();

    QWidget *type = nullptr;
    if (record.checklist_type || m_variant.emptyTypeParentheses) {
        ui::AppText::Style s;
        s.fontSize = 14;
        s.color = QColor(0x75, 0x75, 0x75);
        type = new ui::AppText(QStringLiteral("(") + record.checklist_type.value_or(QString()) + QStringLiteral(")"), s);
    }
    lay->addWidget(detailRow(saved ? QStringLiteral("Edited By") : QStringLiteral("Submitted By"),
                             record.user_name.value_or(QString()), type, card));

    auto *action = blackButton(saved ? QStringLiteral("Edit") : QStringLiteral("View Pdf"));
    if (saved) {
        connect(action, &QPushButton::clicked, this, [this, record] { openEdit(record); });
    } else {
        const QString pdf = record.salb_check_pdf.value_or(QString());
        action->setEnabled(!pdf.isEmpty()); // nothing to show without a file
        connect(action, &QPushButton::clicked, this, [pdf] {
            ui::DocumentOpener::openPdf(pdf, Settings::instance().mediaUrl(kPdfFolder, pdf));
        });
    }
    lay->addWidget(detailRow(QStringLiteral("Company"), record.company_name.value_or(QString()), action, card));

    QPushButton *docs = nullptr;
    if (!record.slab_check_document.isEmpty()) {
        docs = m_variant.blackViewDocs ? blackButton(QStringLiteral("View Docs")) : outlineLink(QStringLiteral("View Docs"), nullptr);
        const QList<SlabCheckDocument> documents = record.slab_check_document;
        connect(docs, &QPushButton::clicked, this, [this, documents] { viewDocs(documents); });
    }
    lay->addWidget(detailRow(QStringLiteral("Date"), record.project_slab_check_date.value_or(QString()), docs, card));

    if (record.category_name != QString())
        lay->addWidget(detailRow(QStringLiteral("Category"), record.category_name.value_or(QString()), nullptr, card));
    lay->addWidget(detailRow(QStringLiteral("Notes"), record.project_slab_remark.value_or(QString()), nullptr, card,
                             m_variant.wrappingNotes));
    return card;
}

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

void CheckListScreen::openForm(const std::optional<QString> &checklistId)
{
    const ChecklistFormArguments a = checklistFormArguments(m_args, checklistId);
    QWidget *form = nullptr;
    if (m_variant.form) {
        ChecklistFormVariant v = *m_variant.form;
        v.editing = checklistId.has_value();
        form = new CheckListForm(std::move(v), a);
    } else {
        form = checklistId ? static_cast<QWidget *>(new CreateCheckList(a)) : new CreateNewCheckList(a);
    }
    QPointer<CheckListScreen> self(this);
    ui::Navigator::instance().push(form, [self](const QVariant &) {
        if (self)
            self->getCheckStatus();
    });
}

void CheckListScreen::openNewForm() { openForm(std::nullopt); }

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
    close();
    if (!address.isEmpty())
        ui::SystemOpener::open(QUrl(address));
}

void CheckListScreen::close() { ui::Navigator::instance().popPage(this); }

} // namespace orvane::rccchecks
