/*
 * Shows the deadline extensions of one task as a scrolling column of blocks. The constructor lays
 * out an empty column and sends one request; its answer fills m_entries and m_filePath, and
 * rebuild() turns them into blocks. A "View Docs" button carries the position of its entry, which
 * viewDocuments() uses to look the documents up again and join their names to the server's folder.
 * Entries and blocks therefore have to change together.
 */
#include "RccTaskRemarks.h"

#include "DprWidgets.h"
#include "core/Preferences.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"
#include "modules/dpr/RccTaskRecords.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcTaskRemarks, "orvane.dpr.remarks")

namespace orvane::dpr {

namespace {


// A value the server left out becomes an empty string, so a missing date, person or remark gives a
// row with an empty value.
QString remarkText(const std::optional<QString> &v) { return v.value_or(QString()); }

ui::DocumentKind remarkDocumentKind(const QString &name) { return ui::DocumentOpener::kindOf(name); }

} // namespace

RccTaskRemarks::RccTaskRemarks(const TaskPageArguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("RccTaskRemarks"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(m_args.projectName, m_args.towarName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);
    auto *top = new QWidget(this);
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(40, 16, 40, 0);
    auto *heading = label(QStringLiteral("Remarks"), 17, top, 700);
    centre(heading);
    tl->addWidget(heading);
    tl->addWidget(rule(top));
    root->addWidget(top);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(40, 8, 40, 16);
    auto *list = new QWidget(body);
    // Blocks go into this inner layout, not into the outer one, so rebuild() can clear it without
    // removing the stretch that keeps a short list at the top.
    m_blocks = new QVBoxLayout(list);
    m_blocks->setContentsMargins(0, 0, 0, 0);
    m_blocks->setSpacing(0);
    outer->addWidget(list);
    outer->addStretch(1);
    scroll->setWidget(body);
    root->addWidget(scroll, 1);
    // The request comes last because its answer writes into m_blocks, which has to exist by then.
    gettaskExtendDetails();
}

// Walks the layout in display order. A layout item that is not a widget gives a null widget() and
// is passed over.
QList<QWidget *> RccTaskRemarks::blocks() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_blocks->count(); ++i)
        if (QWidget *w = m_blocks->itemAt(i)->widget())
            out << w;
    return out;
}

// Asks for the extensions of the task in m_args, under the stored mobile number as user_id, or an
// empty one if none is stored. m_loaded turns true only when an answer arrives, so it tells an
// empty answer from no answer yet.
void RccTaskRemarks::gettaskExtendDetails()
{
    FormFields fields{{QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("towar_id"), m_args.towarId},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("dpr_task_id"), m_args.taskIdText()}};
    // The page can be closed while the request is under way; the guarded pointer then turns null
    // and the answer is dropped.
    QPointer<RccTaskRemarks> self(this);
    ui::RequestRoad::post(this, kGetDprExtendDetails, fields, ui::RoadOptions{},
                                                        [self](const GetDprExtendDetailsResponse &a) {
                                                            if (!self)
                                                                return;
                                                            // Entries and folder are stored before rebuild(),
                                                            // which reads m_entries; m_filePath is read later,
                                                            // when documents are viewed.
                                                            self->m_entries = a.extend_task_details;
                                                            self->m_filePath = remarkText(a.file_path);
                                                            self->m_loaded = true;
                                                            self->rebuild();
                                                        });
}

void RccTaskRemarks::rebuild()
{
    // The old blocks go first, so a second call replaces the column and does not append to it.
    ui::clearLayout(m_blocks);
    QWidget *host = m_blocks->parentWidget();
    for (int i = 0; i < m_entries.size(); ++i) {
        const ExtendTaskDetail &e = m_entries.at(i);
        auto *block = new QWidget(host);
        block->setObjectName(QStringLiteral("remarkBlock"));
        block->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(block, ui::Look(QStringLiteral("#remarkBlock")).border(QStringLiteral("bottom"), 1, ui::Role::Divider));
        auto *bl = new QVBoxLayout(block);
        bl->setContentsMargins(0, 10, 0, 10);
        bl->setSpacing(0);
        ui::RowThreeTextOptions docs;
        // An entry without documents keeps the default options, so its date row gets no button
        // text and no tap handler.
        if (!e.documents.isEmpty()) {
            docs.buttonText = QStringLiteral("View Docs");
            QPointer<RccTaskRemarks> self(this);
            // The button keeps the index, not the entry. It stays right because m_entries is
            // replaced just before the blocks are rebuilt: the block at position 2 belongs to
            // m_entries[2].
            docs.onTapButton = [self, i] {
                if (self)
                    self->viewDocuments(i);
            };
        }
        bl->addWidget(ui::rowThreeText(QStringLiteral("Extended Date"), remarkText(e.dpr_extended_date), docs, block));
        bl->addWidget(ui::rowThreeText(QStringLiteral("Extended By"), remarkText(e.extended_by), {}, block));
        bl->addWidget(ui::rowThreeText(QStringLiteral("Remarks"), remarkText(e.trans_dpr_task_remark), {}, block));
        m_blocks->addWidget(block);
    }
}

// Makes one tile for each document of the entry whose address is a web address, then opens the
// tile dialog. An index outside the list does nothing.
void RccTaskRemarks::viewDocuments(int entry)
{
    if (entry < 0 || entry >= m_entries.size())
        return;
    QList<ui::DocumentTile> tiles;
    for (const Document &d : m_entries.at(entry).documents) {
        // Encoding turns "plan 2.pdf" into "plan%202.pdf", and a '#' or '?' in a name stays part
        // of the path and does not start a fragment or a query.
        const QString name = remarkText(d.document_name);
        ui::DocumentTile t;
        t.name = name;
        // The server's folder and the name; the name is percent-encoded, and
        // only a web address is ever opened (the opener checks the scheme).
        QUrl address(m_filePath + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(name)), QUrl::StrictMode);
        // With an empty folder the address is just "/plan%202.pdf", which has no scheme, so the
        // document is skipped here. QUrl keeps schemes in lower case, so these two comparisons
        // suffice.
        if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
            qCWarning(lcTaskRemarks) << "a document address that is not a web address was left out";
            continue;
        }
        t.address = address;
        t.kind = remarkDocumentKind(name);
        // The kind was assigned on the line above, so it holds a value to dereference. A PDF is
        // titled with its full address, other kinds with the document's name.
        t.viewerTitle = *t.kind == ui::DocumentKind::Pdf ? address.toString() : name;
        tiles.append(t);
    }
    ui::DocumentTilesOptions o;
    o.pictureSide = 150; // a picture stands 150 x 150 in its tile
    ui::DocumentTilesDialog::show(this, tiles, o);
}

} // namespace orvane::dpr
