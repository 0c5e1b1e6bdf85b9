#include "modules/legal/VaultDetailList.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/LegalDocuments.h"
#include "net/UploadContentType.h"
#include "modules/legal/LegalWidgets.h"
#include "modules/legal/LinkPdfDownload.h"
#include "modules/legal/PdfViewPage.h"
#include "modules/legal/VaultRules.h"
#include "ui/Alerts.h"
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::legal {

const QString VaultDetailList::opFiles = QStringLiteral("ws-acquisition-file-list");
const QString VaultDetailList::opUpload = QStringLiteral("ws-acquisition-file-upload");

namespace {
const QString kCategoryFolder = QStringLiteral("images/project-category-file");

// A category's row: a tap outside its button.
class CategoryRow : public QFrame {
public:
    CategoryRow(std::function<void()> onTap, QWidget *parent) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("categoryRow"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap) {
            e->accept();
            m_onTap();
            return;
        }
        QFrame::mouseReleaseEvent(e);
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

VaultDetailList::VaultDetailList(const QString &developerId, const QString &acquisitionId, QWidget *parent)
    : QWidget(parent), m_developerId(developerId), m_acquisitionId(acquisitionId)
{
    setObjectName(QStringLiteral("VaultDetailList"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#VaultDetailList{background:#fff;}"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(QStringLiteral("PROJECTS VAULT"), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *column = new QWidget(scroll);
    column->setObjectName(QStringLiteral("categoryColumn"));
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(QStringLiteral("#categoryColumn{background:#fff;}"));
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *heading = legalText(QStringLiteral("Category"), 17, 600, Qt::black, column, Qt::AlignCenter);
    heading->setContentsMargins(0, 12, 0, 12);
    v->addWidget(heading);
    v->addWidget(rule(QColor(0xBD, 0xBD, 0xBD), column));
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 10, 20, 10);
    header->addWidget(legalText(QStringLiteral("Category"), 16, 600, Qt::black, column), 1);
    header->addWidget(legalText(QStringLiteral("Action"), 16, 600, Qt::black, column));
    v->addLayout(header);
    v->addWidget(rule(QColor(0xBD, 0xBD, 0xBD), column));
    m_rowsHost = new QWidget(column);
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    v->addWidget(m_rowsHost);
    v->addStretch(1);
    scroll->setWidget(column);
    root->addWidget(scroll, 1);

    getAcquisitionList();
}

void VaultDetailList::getAcquisitionList()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("acquisition_id"), m_acquisitionId);
    f.set(QStringLiteral("developer_id"), m_developerId);
    ui::RequestRoad::post<aquisitionfilelist::AquisitionFileListResponse>(
        this, opFiles, f, ui::RoadOptions{}, [this](const aquisitionfilelist::AquisitionFileListResponse &r) {
            m_categories = r.acquisitionList;
            rebuild();
        });
}

void VaultDetailList::rebuild()
{
    ui::clearLayout(m_rowsLayout);
    m_rows.clear();
    m_uploads.clear();
    for (int i = 0; i < m_categories.size(); ++i) {
        const aquisitionfilelist::AcquisitionList &c = m_categories.at(i);
        const bool hasDocuments = !c.document_list.isEmpty();
        auto *row = new CategoryRow([this, i] { openCategory(i); }, m_rowsHost);
        row->setCursor(hasDocuments ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(20, 10, 20, 10);
        h->setSpacing(0);
        h->addWidget(legalText(c.plot_category.value_or(QString()), 16, 400, Qt::black, row), 1);
        h->addWidget(ui::markLabel(hasDocuments ? ui::Mark::Check : ui::Mark::Circle, 24, row));
        h->addSpacing(10);
        auto *upload = new QPushButton(QStringLiteral("Upload"), row);
        upload->setObjectName(QStringLiteral("categoryUpload"));
        upload->setCursor(Qt::PointingHandCursor);
        upload->setFixedSize(90, 34);
        upload->setStyleSheet(QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #616161;border-radius:6px;font-size:14px;}"
                                             "QPushButton:hover{background:#f2f2f2;}"));
        connect(upload, &QPushButton::clicked, this, [this, i] { startUpload(i); });
        h->addWidget(upload);
        m_rowsLayout->addWidget(row);
        m_rowsLayout->addWidget(rule(QColor(0xE0, 0xE0, 0xE0), m_rowsHost));
        m_rows.append(row);
        m_uploads.append(upload);
    }
}

ui::DocumentTilesDialog *VaultDetailList::openCategory(int index)
{
    if (index < 0 || index >= m_categories.size() || m_categories.at(index).document_list.isEmpty())
        return nullptr;
    const aquisitionfilelist::AcquisitionList &c = m_categories.at(index);
    QList<ui::DocumentTile> tiles;
    QPointer<VaultDetailList> self(this);
    for (const aquisitionfilelist::DocumentList &d : c.document_list) {
        const QString name = d.file_name.value_or(QString());
        ui::DocumentTile t{name, Settings::instance().mediaUrl(kCategoryFolder, name)};
        switch (vaultDocumentKind(d)) {
        case VaultDocumentKind::Pdf:
            t.kind = ui::DocumentKind::Pdf;
            break;
        case VaultDocumentKind::Link: {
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
    return ui::DocumentTilesDialog::show(this, tiles, o);
}

void VaultDetailList::openLink(const QString &address, const QString &title, QWidget *stepAside)
{
    QPointer<QWidget> aside(stepAside);
    const bool started = LinkPdfDownload::start(this, address, [aside, title](const std::optional<QString> &file) {
        if (!file)
            return; // nothing opens, nothing is shown
        // The page opens over the documents, which come back when it closes.
        if (aside)
            aside->hide();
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
    const aquisitionfilelist::AcquisitionList category = m_categories.at(index);
    QPointer<VaultDetailList> self(this);
    ui::FilePicker::pick(this, QStringLiteral("Select Document"), QStringLiteral("Documents (*.jpg *.jpeg *.png *.pdf)"), false,
                         [self, category](const QStringList &paths) {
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
    if (!body.addLocalFile(QStringLiteral("acquisition_document"), path, uploadContentType(path))) {
        m_pendingUpload.clear();
        ui::MessageAlert::show(this, ui::RequestRoad::failureText(ui::RoadFailure{ui::RoadFailure::Unreadable}));
        return;
    }
    // Success is HTTP 200 alone (201 is not) with a JSON answer, not read
    // beyond a refusal: the categories are asked for again.
    ui::RequestRoad::upload<ResponseMessageSuccess>(this, opUpload, body, ui::RoadOptions{}.alert().only200().anyJsonBody(),
                                                    [this](const ResponseMessageSuccess &) {
        m_pendingUpload.clear();
        getAcquisitionList();
    });
}

} // namespace orvane::legal
