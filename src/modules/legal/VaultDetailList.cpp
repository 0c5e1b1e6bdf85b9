/*
 * Lists the document categories of one acquisition and lets the user open their documents or add
 * one. The constructor builds the page and requests the categories at once; the answer replaces
 * m_categories, and rebuild() then gives the list a row count, from which rows are filled by
 * index. A tap on a row leads to a tiles dialog, where a link document takes a further download
 * step before its page opens. An upload runs from the file picker to a multipart request and ends
 * by requesting the categories again, so the marks on the rows come from the server's answer.
 */
#include "modules/legal/VaultDetailList.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/LegalDocuments.h"
#include "net/UploadContentType.h"
#include "modules/legal/LegalWidgets.h"
#include "modules/legal/LinkPdfDownload.h"
#include "modules/legal/PdfViewPage.h"
#include "modules/legal/VaultRules.h"
#include "modules/legal/LegalRecords.h"
#include "ui/TapFrame.h"
#include "ui/Alerts.h"
#include "ui/CardScroller.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::legal {

// Taken from the operation constants that the requests below use, so the public names and the
// requests cannot drift apart.
const QString VaultDetailList::opFiles = kAcquisitionFileList.name();
const QString VaultDetailList::opUpload = kAcquisitionFileUpload.name();

namespace {
const QString kCategoryFolder = QStringLiteral("images/project-category-file");

// A category's row: its name, a green check when it holds documents, and its
// "Upload" button; a tap outside the button opens its documents. The list
// recycles its rows: setCategory() shows another category.
class CategoryRow : public ui::TapFrame {
public:
    // Builds the parts that stay the same for the row's whole life; name, mark and cursor wait for
    // setCategory().
    explicit CategoryRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("categoryRow"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(20, 10, 20, 10);
        h->setSpacing(0);
        m_name = legalText(QString(), 16, 400, Qt::black, this);
        h->addWidget(m_name, 1);
        m_mark = ui::markLabel(ui::Mark::Circle, 24, this);
        h->addWidget(m_mark);
        h->addSpacing(10);
        m_upload = whiteButton(QStringLiteral("Upload"), QSize(90, 34), ui::Theme::Metric::SmallButtonRadius, this);
        m_upload->setObjectName(QStringLiteral("categoryUpload"));
        h->addWidget(m_upload);
    }
    // Sets each part that depends on the category, in the empty case too, because the row may
    // still carry the look of the category it showed before. Without documents it gets the circle
    // and the arrow cursor; with one or more, the check and the hand.
    void setCategory(const aquisitionfilelist::AcquisitionList &c)
    {
        const bool hasDocuments = !c.document_list.isEmpty();
        setCursor(hasDocuments ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_name->setText(c.plot_category.value_or(QString()));
        const ui::Mark mark = hasDocuments ? ui::Mark::Check : ui::Mark::Circle;
        // The object name follows the picture, so it tells which mark the row shows at present.
        m_mark->setObjectName(ui::markIconName(mark));
        m_mark->setPixmap(ui::markPixmap(mark, 24));
    }
    QPushButton *upload() const { return m_upload; }

private:
    ui::AppText *m_name;
    QLabel *m_mark;
    QPushButton *m_upload;
};
} // namespace

VaultDetailList::VaultDetailList(const QString &developerId, const QString &acquisitionId, QWidget *parent)
    : QWidget(parent), m_developerId(developerId), m_acquisitionId(acquisitionId)
{
    setObjectName(QStringLiteral("VaultDetailList"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector repeats the object name set above; if only one of them is renamed, the fill no
    // longer matches this widget.
    ui::setLook(this, ui::Look(QStringLiteral("#VaultDetailList")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(QStringLiteral("PROJECTS VAULT"), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(bar);

    // The headings scroll with a row for each category in view, a rule under each.
    m_list = new ui::CardScroller(this);
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setBindAhead(24);
    // One pixel below the last row and one between rows leave room for the dividers.
    m_list->setPadding(QMargins(0, 0, 0, 1));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::Divider));
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new CategoryRow(parent);
            // The index is looked up at the tap and not captured, since a recycled row stands for
            // different categories over time.
            row->setOnTap([this, row] { openCategory(m_list->rowOf(row)); });
            connect(row->upload(), &QPushButton::clicked, this, [this, row] { startUpload(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // An index past the end leaves the row untouched instead of reading outside
            // m_categories. The cast holds because the factory above makes only CategoryRow
            // objects.
            if (index < m_categories.size())
                static_cast<CategoryRow *>(row)->setCategory(m_categories.at(index));
        });
    root->addWidget(m_list, 1);

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("categoryColumn"));
    column->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(column, ui::Look(QStringLiteral("#categoryColumn")).fill(ui::Role::Surface));
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *heading = legalText(QStringLiteral("Category"), 17, 600, Qt::black, column, Qt::AlignCenter);
    heading->setContentsMargins(0, 12, 0, 12);
    v->addWidget(heading);
    v->addWidget(rule(ui::Theme::color(ui::Role::SoftOutline), column));
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 10, 20, 10);
    header->addWidget(legalText(QStringLiteral("Category"), 16, 600, Qt::black, column), 1);
    header->addWidget(legalText(QStringLiteral("Action"), 16, 600, Qt::black, column));
    v->addLayout(header);
    v->addWidget(rule(ui::Theme::color(ui::Role::SoftOutline), column));
    m_list->setHeader(column);

    // Comes last because the answer goes straight to rebuild(), which needs m_list.
    getAcquisitionList();
}

// Used for the first load and again after each successful upload. Only a good answer replaces
// m_categories; no failure handler is passed here, so after a failed request this page keeps the
// rows it had.
void VaultDetailList::getAcquisitionList()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("acquisition_id"), m_acquisitionId);
    f.set(QStringLiteral("developer_id"), m_developerId);
    ui::RequestRoad::post(
        this, kAcquisitionFileList, f, ui::RoadOptions{}, [this](const aquisitionfilelist::AquisitionFileListResponse &r) {
            m_categories = r.acquisitionList;
            rebuild();
        });
}

// Keep asks for the scroll position to stay, so that the reload after an upload does not take the
// user away from the category just used.
void VaultDetailList::rebuild() { m_list->setRowCount(int(m_categories.size()), ui::CardScroller::Scroll::Keep); }

QList<QWidget *> VaultDetailList::rows() const { return m_list->cards(); }

// Follows cards(), so button i belongs to the i-th existing row, which need not be category i once
// the list has scrolled.
QList<QPushButton *> VaultDetailList::uploadButtons() const
{
    QList<QPushButton *> out;
    for (QWidget *row : m_list->cards())
        out.append(static_cast<CategoryRow *>(row)->upload());
    return out;
}

// Returns null and opens nothing for an index outside the list or a category without documents.
// The tap handler sits on every row, so a tap on an empty category ends here too.
ui::DocumentTilesDialog *VaultDetailList::openCategory(int index)
{
    if (index < 0 || index >= m_categories.size() || m_categories.at(index).document_list.isEmpty())
        return nullptr;
    const aquisitionfilelist::AcquisitionList &c = m_categories.at(index);
    QList<ui::DocumentTile> tiles;
    // A tile can be tapped long after this method has returned, so its callback holds a guarded
    // pointer to the page and tests it first.
    QPointer<VaultDetailList> self(this);
    for (const aquisitionfilelist::DocumentList &d : c.document_list) {
        const QString name = d.file_name.value_or(QString());
        ui::DocumentTile t{name, Settings::instance().mediaUrl(kCategoryFolder, name)};
        switch (vaultDocumentKind(d)) {
        case VaultDocumentKind::Pdf:
            t.kind = ui::DocumentKind::Pdf;
            break;
        case VaultDocumentKind::Link: {
            // For a link, file_name is an address in itself, so the folder address built above is
            // dropped and the tile gets its own open callback. A file_name ending in "/1" shows as
            // "Revised", and a tap passes the full text, that label and the tiles dialog to
            // openLink().
            const QString label = getTypeFromUrl(name);
            t.name = label;
            t.address = QUrl();
            t.kind = ui::DocumentKind::Pdf;
            t.open = [self, name, label](QDialog *dialog) {
                if (self)
                    self->openLink(name, label, dialog);
            };
            break;
        }
        case VaultDocumentKind::Picture:
            t.kind = ui::DocumentKind::Image;
            break;
        }
        tiles.append(t);
    }
    ui::DocumentTilesOptions o;
    o.title = c.plot_category.value_or(QString());
    o.contentSize = QSize(500, 300);
    o.pdfSide = 150;         // the PDF sheet of a file or a link
    o.barePictures = true;   // a picture: the 100 x 100 image alone
    return ui::DocumentTilesDialog::show(this, tiles, o);
}

// stepAside may be null, or may be destroyed while the download runs; the guarded pointer covers
// both, and the page then opens with nothing to hide or bring back.
void VaultDetailList::openLink(const QString &address, const QString &title, QWidget *stepAside)
{
    QPointer<QWidget> aside(stepAside);
    const bool started = LinkPdfDownload::start(this, address, [aside, title](const std::optional<QString> &file) {
        if (!file)
            return; // nothing opens, nothing is shown
        // The page opens over the documents, which come back when it closes.
        if (aside)
            aside->hide();
        // Runs when the page closes. Only a QDialog is opened again, so stepAside should be a
        // dialog: another kind of widget would stay hidden.
        ui::Navigator::instance().push(new PdfViewPage(*file, title), [aside](const QVariant &) {
            if (auto *d = qobject_cast<QDialog *>(aside.data()))
                d->open();
        });
    });
    Q_UNUSED(started); // a second tap while one runs starts nothing
}

void VaultDetailList::startUpload(int index)
{
    if (index < 0 || index >= m_categories.size())
        return;
    // A copy, because a new answer may replace m_categories while the picker is open. The file
    // still goes to the category whose button was pressed.
    const aquisitionfilelist::AcquisitionList category = m_categories.at(index);
    QPointer<VaultDetailList> self(this);
    ui::FilePicker::pick(this, QStringLiteral("Select Document"), QStringLiteral("Documents (*.jpg *.jpeg *.png *.pdf)"), false,
                         [self, category](const QStringList &paths) {
                             // An empty selection ends here with nothing sent; otherwise only the
                             // first path is used.
                             if (self && !paths.isEmpty())
                                 self->upload(category, paths.first());
                         });
}

void VaultDetailList::upload(const aquisitionfilelist::AcquisitionList &category, const QString &path)
{
    m_pendingUpload = path;
    MultipartBody body;
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("acquisition_id"), m_acquisitionId);
    body.addField(QStringLiteral("plot_category_id"), category.plot_category_id.value_or(QString()));
    // If the file cannot be added to the body, no request is made and the user sees the text for
    // an unreadable failure.
    if (!body.addLocalFile(QStringLiteral("acquisition_document"), path, uploadContentType(path))) {
        m_pendingUpload.clear();
        ui::MessageAlert::show(this, ui::RequestRoad::failureText(ui::RoadFailure{ui::RoadFailure::Unreadable}));
        return;
    }
    // Success is HTTP 200 alone (201 is not) with a JSON answer, not read
    // beyond a refusal: the categories are asked for again.
    ui::RequestRoad::upload(this, kAcquisitionFileUpload, body, ui::RoadOptions{}.alert().only200().anyJsonBody(),
                                                    [this](const ResponseMessageSuccess &) {
        m_pendingUpload.clear();
        getAcquisitionList();
    });
}

} // namespace orvane::legal
