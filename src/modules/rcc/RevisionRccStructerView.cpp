/*
 * Shows a drawing's revisions in a scrolling list and opens their files. The constructor builds
 * the page and queues one request; its answer fills m_revisions and m_drawingFlag, and rebuild()
 * then has the list bind its rows. Since rows are reused, which revisions are expanded is kept in
 * the view's m_expanded by index, and a row only mirrors it. A tap on a row goes back through
 * toggleRevision(), a tap on a file line through openFile(), which picks the folder and the opener
 * from the file name.
 */
#include "modules/rcc/RevisionRccStructerView.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/rcc/IssueRecords.h"
#include "modules/rcc/SlabRecords.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RccWidgets.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"
#include "ui/kit/CardFrame.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"
#include "ui/SalesKit.h"

#include <QGraphicsOpacityEffect>
#include <QLoggingCategory>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcRcc)

namespace orvane::rcc {

namespace {

// One revision: name and remarks; a tap shows or hides its files. The list
// reuses its rows: setRevision() shows another revision, opened or not as the
// view keeps it.
class RevisionRow : public ui::TapFrame {
public:
    RevisionRow(RevisionRccStructerView *view, QWidget *parent) : ui::TapFrame(parent), m_view(view)
    {
        setObjectName(QStringLiteral("revisionRow"));
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(16, 12, 16, 12);
        m_layout->setSpacing(4);
        auto *head = new QHBoxLayout;
        m_name = ui::cardLabel(QString(), 16, 700, Qt::black, this);
        head->addWidget(m_name, 1);
        m_chevron = markLabel(art::Mark::DropDown, 20, this);
        head->addWidget(m_chevron);
        m_layout->addLayout(head);
        auto remark = [this](const QString &label) {
            auto *h = new QHBoxLayout;
            h->setSpacing(4);
            h->addWidget(ui::cardLabel(label, 14, 600, ui::Theme::color(ui::Role::DarkInk), this));
            auto *val = ui::cardLabel(QString(), 14, 400, Qt::black, this);
            val->setWordWrap(true);
            h->addWidget(val, 1);
            m_layout->addLayout(h);
            return val;
        };
        m_pdfRemark = remark(QStringLiteral("Pdf Remark : "));
        m_dwgRemark = remark(QStringLiteral("Dwg Remark : "));
        // Reads m_index at tap time, so a reused row toggles the revision it shows now, not the
        // one it was first bound to.
        setOnTap([this] {
            if (m_view)
                m_view->toggleRevision(m_index);
        });
    }

    void setRevision(int index, const DrawingVersion &v, bool open, bool expanded)
    {
        // Must be worked out before the members below are overwritten. A new row has index -1 and
        // no files, so its first bind never counts as the same. Without this test, a bind that
        // follows toggleRevision() would throw away the files just built.
        const bool same = index == m_index && m_open == open && m_files && expanded; // a row opened in place keeps its files
        m_index = index;
        m_version = v;
        m_open = open;
        setProperty("revisionOpen", open);
        m_name->setText(v.name.value_or(QString()));
        m_pdfRemark->setText(v.pdf_remark.value_or(QString()));
        m_dwgRemark->setText(v.dwg_remark.value_or(QString()));
        if (open)
            setGraphicsEffect(nullptr);
        else if (!graphicsEffect()) {
            // Dims a revision that is not open. The widget owns its effect, so the null above
            // deletes it when the row is reused for an open revision, and a row already dimmed
            // keeps the one it has.
            auto *fx = new QGraphicsOpacityEffect(this);
            fx->setOpacity(0.2);
            setGraphicsEffect(fx);
        }
        if (!same)
            showFiles(expanded);
    }

    // Shows or hides the revision's files.
    void showFiles(bool shown)
    {
        // Deleting the widget also takes it out of m_layout and destroys the file lines with it.
        // On a row without files this deletes null, which does nothing.
        delete m_files;
        m_files = nullptr;
        if (!shown)
            return;
        m_files = new QWidget(this);
        m_files->setObjectName(QStringLiteral("revisionFiles"));
        auto *v = new QVBoxLayout(m_files);
        v->setContentsMargins(0, 8, 0, 0);
        v->setSpacing(6);
        // A revision that is not open still gets the container but no file lines, so tapping it
        // offers nothing to open.
        if (m_open) {
            // A copy, so that appending the DWG files after the PDFs leaves m_version untouched.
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
        // The icon follows the same test as the opener, not the list the file came from: a picture
        // listed among the PDFs gets the DWG icon.
        const bool pdf = RevisionRccStructerView::openerFor(name) == RevisionRccStructerView::Opener::PdfViewer;
        auto *icon = new QLabel(line);
        icon->setObjectName(pdf ? QStringLiteral("pdfIcon") : QStringLiteral("dwgIcon"));
        icon->setPixmap(art::fileIcon(pdf, 40));
        icon->setFixedSize(40, 40);
        h->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(ui::cardLabel(name, 14, 600, Qt::black, line));
        texts->addWidget(ui::cardLabel(f.drawing_date.value_or(QString()), 12, 400, ui::Theme::color(ui::Role::FaintInk), line));
        h->addLayout(texts, 1);
        // The tap handler holds a guarded pointer and its own copy of the name, so it depends
        // neither on the view still being there nor on m_version, which the next bind replaces.
        QPointer<RevisionRccStructerView> view(m_view);
        line->setOnTap([view, name] {
            if (view)
                view->openFile(name);
        });
        return line;
    }

    RevisionRccStructerView *m_view;
    int m_index = -1;
    DrawingVersion m_version;
    bool m_open = true;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_chevron = nullptr;
    QLabel *m_pdfRemark = nullptr;
    QLabel *m_dwgRemark = nullptr;
    QWidget *m_files = nullptr;
};

} // namespace

RevisionRccStructerView::RevisionRccStructerView(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("RevisionRccStructerView"));
    // The rows' look with the page's, once for every row.
    styleRccScreen(this, {ui::CardFrame::look(QStringLiteral("revisionRow"), ui::CardFrame::Shape().corners(8))});
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *header = new ui::PageHeader(title(), true, this);
    connect(header, &ui::PageHeader::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(header);
    root->addWidget(ui::divider(this, ui::Theme::color(ui::Role::SoftOutline)));

    // A row for each revision in view.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("revisionList"));
    m_list->setPadding(QMargins(16, 12, 16, 12));
    m_list->setSpacing(10);
    // The first function makes an empty row, the second fills it for an index. The bounds test
    // there skips an index the current list no longer has, which at() does not allow.
    m_list->setRowFactory([this](QWidget *parent) { return new RevisionRow(this, parent); },
                          [this](QWidget *row, const QVariant &, int index) {
                              if (index < m_revisions.size())
                                  static_cast<RevisionRow *>(row)->setRevision(index, m_revisions.at(index), isOpen(index),
                                                                               m_expanded.contains(index));
                          });
    root->addWidget(m_list, 1);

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
    // Set before the request is sent and not reset in this class, so a second call sends nothing,
    // whatever became of the first.
    m_fetched = true;
    // Compared exactly: any type other than "RCC" takes the masonry key and operation. Both answer
    // with the same record, so one handler serves the two.
    const bool rcc = m_args.type == QLatin1String("RCC");
    FormFields fields;
    fields.set(rcc ? QStringLiteral("slab_id") : QStringLiteral("masnory_id"), m_args.itemId);
    fields.set(QStringLiteral("drawing_id"), m_args.drawingId);
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("towar_id"), m_args.towerId);
    fields.set(QStringLiteral("project_id"), m_args.projectId);
    ui::RequestRoad::post(
        this, rcc ? kProjectRccSlabDetailsNew : kProjectMasonryDetailsNew,
        fields, ui::RoadOptions{}, [this](const DrawingDetailsResponse &r) {
            m_revisions = r.drawings;
            // A missing flag becomes an empty text, which isOpen() does not take for "0", so every
            // revision is then open. Both members must be set before rebuild(), because binding a
            // row reads them.
            m_drawingFlag = r.drawing_flag.value_or(QString());
            rebuild();
        });
}

bool RevisionRccStructerView::isOpen(int revision) const
{
    // With three revisions and the flag "0", index 2 is open while 0 and 1 are not. The position
    // in the server's list decides, not the revision's name or a date.
    if (revision == m_revisions.size() - 1)
        return true;
    return m_drawingFlag != QLatin1String("0");
}

void RevisionRccStructerView::rebuild()
{
    // The kept indexes belong to the previous list, so they are dropped before any row is bound to
    // the new one; every revision starts collapsed.
    m_expanded.clear();
    m_list->setRowCount(int(m_revisions.size()));
    m_list->layoutRows();
}

// Flips the index in m_expanded first, as the binding function reads that set. A revision without
// a card at the moment changes only there and shows its files when it is next bound. The cast to
// RevisionRow holds because the row factory makes nothing else.
void RevisionRccStructerView::toggleRevision(int revision)
{
    if (revision < 0 || revision >= m_revisions.size())
        return;
    const bool expanded = !m_expanded.contains(revision);
    if (expanded)
        m_expanded.insert(revision);
    else
        m_expanded.remove(revision);
    // The row opens at once; the list measures it again.
    if (auto *row = static_cast<RevisionRow *>(m_list->cardForRow(revision)))
        row->showFiles(expanded);
    m_list->updateRow(revision);
}

// Letter case is ignored here but not in fileUrl(): a masonry "PLAN.PDF" goes to the PDF viewer,
// yet its address points to the drawings folder.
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
    // Only the part after the last dot counts: "plan.v2.pdf" gives "pdf" and "plan." gives
    // nothing. A name without a dot is taken whole, so a masonry file called just "pdf" passes as
    // one.
    const QString ending = dot < 0 ? fileName : fileName.mid(dot + 1);
    const bool masonryPdf = type == QLatin1String("MASONRY") && ending == QLatin1String("pdf");
    return Settings::instance().mediaUrl(masonryPdf ? QStringLiteral("images/masonry") : QStringLiteral("images/drawing"),
                                         fileName);
}

void RevisionRccStructerView::openFile(const QString &fileName)
{
    // The folder depends on the page's type as well as on the name, the opener on the name alone.
    // A failed launch by the system is only logged; this page shows no message for it.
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
