#include "modules/rcc/RevisionRccStructerView.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/rcc/IssueRecords.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RccWidgets.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"
#include "ui/SalesKit.h"

#include <QGraphicsOpacityEffect>
#include <QLoggingCategory>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcRcc)

namespace orvane::rcc {

namespace {

// One revision: name and remarks; a tap shows or hides its files.
class RevisionRow : public ui::TapFrame {
public:
    RevisionRow(const DrawingVersion &v, bool open, RevisionRccStructerView *view, QWidget *parent)
        : ui::TapFrame(parent), m_version(v), m_open(open), m_view(view)
    {
        setObjectName(QStringLiteral("revisionRow"));
        setProperty("revisionOpen", open);
        setStyleSheet(QStringLiteral("#revisionRow{background:#fff;border:1px solid #e3e3e3;border-radius:8px;}"));
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(16, 12, 16, 12);
        m_layout->setSpacing(4);
        auto *head = new QHBoxLayout;
        head->addWidget(ui::cardLabel(v.name.value_or(QString()), 16, 700, Qt::black, this), 1);
        m_chevron = markLabel(art::Mark::DropDown, 20, this);
        head->addWidget(m_chevron);
        m_layout->addLayout(head);
        auto remark = [this](const QString &label, const std::optional<QString> &value) {
            auto *h = new QHBoxLayout;
            h->setSpacing(4);
            h->addWidget(ui::cardLabel(label, 14, 600, QColor(0x42, 0x42, 0x42), this));
            auto *val = ui::cardLabel(value.value_or(QString()), 14, 400, Qt::black, this);
            val->setWordWrap(true);
            h->addWidget(val, 1);
            m_layout->addLayout(h);
        };
        remark(QStringLiteral("Pdf Remark : "), v.pdf_remark);
        remark(QStringLiteral("Dwg Remark : "), v.dwg_remark);
        if (!open) {
            auto *fx = new QGraphicsOpacityEffect(this);
            fx->setOpacity(0.2);
            setGraphicsEffect(fx);
        }
        setOnTap([this] { toggle(); });
    }

    void toggle()
    {
        if (m_files) {
            delete m_files;
            m_files = nullptr;
            return;
        }
        m_files = new QWidget(this);
        m_files->setObjectName(QStringLiteral("revisionFiles"));
        auto *v = new QVBoxLayout(m_files);
        v->setContentsMargins(0, 8, 0, 0);
        v->setSpacing(6);
        if (m_open) {
            QList<PdfElement> files = m_version.pdf;
            files.append(m_version.dwg);
            for (const PdfElement &f : std::as_const(files))
                v->addWidget(fileLine(f));
        }
        m_layout->addWidget(m_files);
    }

private:
    QWidget *fileLine(const PdfElement &f)
    {
        const QString name = f.slab_drawing_img_name.value_or(QString());
        auto *line = new ui::TapFrame(m_files);
        line->setObjectName(QStringLiteral("fileLine"));
        line->setProperty("fileName", name);
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(4, 4, 4, 4);
        h->setSpacing(12);
        const bool pdf = RevisionRccStructerView::openerFor(name) == RevisionRccStructerView::Opener::PdfViewer;
        auto *icon = new QLabel(line);
        icon->setObjectName(pdf ? QStringLiteral("pdfIcon") : QStringLiteral("dwgIcon"));
        icon->setPixmap(art::fileIcon(pdf, 40));
        icon->setFixedSize(40, 40);
        h->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(ui::cardLabel(name, 14, 600, Qt::black, line));
        texts->addWidget(ui::cardLabel(f.drawing_date.value_or(QString()), 12, 400, ui::CardTone::grey(), line));
        h->addLayout(texts, 1);
        QPointer<RevisionRccStructerView> view(m_view);
        line->setOnTap([view, name] {
            if (view)
                view->openFile(name);
        });
        return line;
    }

    DrawingVersion m_version;
    bool m_open;
    RevisionRccStructerView *m_view;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_chevron = nullptr;
    QWidget *m_files = nullptr;
};

} // namespace

RevisionRccStructerView::RevisionRccStructerView(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("RevisionRccStructerView"));
    setStyleSheet(rccStyleSheet());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *header = new ui::PageHeader(title(), true, this);
    connect(header, &ui::PageHeader::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(header);
    root->addWidget(ui::divider(this, QColor(0xBD, 0xBD, 0xBD)));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *host = new QWidget(scroll);
    m_list = new QVBoxLayout(host);
    m_list->setContentsMargins(16, 12, 16, 12);
    m_list->setSpacing(10);
    m_list->addStretch(1);
    scroll->setWidget(host);
    root->addWidget(scroll, 1);

    // Once, after the page is on screen.
    QTimer::singleShot(0, this, [this] { fetchDrawingsDetails(); });
}

QString RevisionRccStructerView::title() const
{
    return m_args.projectName.toUpper() + QStringLiteral(" - ") + m_args.title.toUpper();
}

void RevisionRccStructerView::fetchDrawingsDetails()
{
    if (m_fetched)
        return;
    m_fetched = true;
    const bool rcc = m_args.type == QLatin1String("RCC");
    FormFields fields;
    fields.set(rcc ? QStringLiteral("slab_id") : QStringLiteral("masnory_id"), m_args.itemId);
    fields.set(QStringLiteral("drawing_id"), m_args.drawingId);
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("towar_id"), m_args.towerId);
    fields.set(QStringLiteral("project_id"), m_args.projectId);
    ui::RequestRoad::post<DrawingDetailsResponse>(
        this, rcc ? QStringLiteral("ws-project-rcc-slab-details-new") : QStringLiteral("ws-project-masonry-details-new"),
        fields, ui::RoadOptions{}, [this](const DrawingDetailsResponse &r) {
            m_revisions = r.drawings;
            m_drawingFlag = r.drawing_flag.value_or(QString());
            rebuild();
        });
}

bool RevisionRccStructerView::isOpen(int revision) const
{
    if (revision == m_revisions.size() - 1)
        return true;
    return m_drawingFlag != QLatin1String("0");
}

void RevisionRccStructerView::rebuild()
{
    ui::clearLayout(m_list, 1);
    for (int i = 0; i < m_revisions.size(); ++i)
        m_list->insertWidget(i, new RevisionRow(m_revisions.at(i), isOpen(i), this, m_list->parentWidget()));
}

RevisionRccStructerView::Opener RevisionRccStructerView::openerFor(const QString &fileName)
{
    // A PDF in the viewer; anything else, pictures included, in the system's
    // handler for the address.
    if (extensionOf(fileName).toLower() == QLatin1String("pdf"))
        return Opener::PdfViewer;
    return Opener::System;
}

QUrl RevisionRccStructerView::fileUrl(const QString &type, const QString &fileName)
{
    // Which folder a file comes from is the server's layout, compared exactly:
    // only a masonry file ending in "pdf" (lower case) lives with the masonry
    // files; every other file, DWGs and PLAN.PDF included, with the drawings.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ending = dot < 0 ? fileName : fileName.mid(dot + 1);
    const bool masonryPdf = type == QLatin1String("MASONRY") && ending == QLatin1String("pdf");
    return Settings::instance().mediaUrl(masonryPdf ? QStringLiteral("images/masonry") : QStringLiteral("images/drawing"),
                                         fileName);
}

void RevisionRccStructerView::openFile(const QString &fileName)
{
    const QUrl url = fileUrl(m_args.type, fileName);
    switch (openerFor(fileName)) {
    case Opener::PdfViewer:
        ui::DocumentOpener::openPdf(fileName, url);
        break;
    case Opener::System:
        // A DWG, a picture or any other file: the system's handler for the address.
        if (!ui::SystemOpener::open(url))
            qCInfo(lcRcc) << "Could not launch";
        break;
    }
}

} // namespace orvane::rcc
