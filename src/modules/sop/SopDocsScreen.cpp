/*
 * Lists the documents submitted for one SOP in recycled rows and opens a chosen one in the PDF
 * viewer. The constructor builds the heading and the list, then queues fetchSopDetails(), whose
 * answer replaces m_documents and sets the new row count through rebuild(). The list binds its row
 * widgets by index into m_documents, so the records must be in place before the count changes. A
 * click goes from the row widget back to its current index and into view(), which repeats the
 * canView() test that enabled the button.
 */
#include "modules/sop/SopDocsScreen.h"

#include "modules/sop/SopRecords.h"
#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace orvane::sop {

namespace {

// Builds one "label - value" line and hands the value's text widget back through `value`, so the
// caller can fill it later. The layout reparents `trailing` to the line, whatever parent it was
// created with.
QWidget *docLine(const QString &label, ui::AppText **value, QWidget *parent, QWidget *trailing = nullptr)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *lab = sopText(label, w, 15, 600);
    lab->setFixedWidth(160);
    l->addWidget(lab);
    l->addWidget(sopText(QStringLiteral("-"), w, 15, 400, Qt::AlignLeft | Qt::AlignVCenter, ui::Theme::color(ui::Role::MutedInk)));
    *value = sopText(QString(), w);
    // The stretch gives the value all the spare width, which pushes a trailing button to the right
    // edge.
    l->addWidget(*value, 1);
    if (trailing)
        l->addWidget(trailing);
    return w;
}

// A submitted document: who, the file and its date, and "View". The list
// recycles its rows: setDocument() shows another.
class SopDocRow : public QWidget {
public:
    explicit SopDocRow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("sopDocRow"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 10, 20, 10);
        v->setSpacing(6);
        v->addWidget(docLine(QStringLiteral("Submited By"), &m_user, this));
        v->addWidget(docLine(QStringLiteral("File Name"), &m_file, this));
        m_view = sopListButton(QStringLiteral("View"), this);
        m_view->setObjectName(QStringLiteral("sopDocView"));
        v->addWidget(docLine(QStringLiteral("Date"), &m_date, this, m_view));
    }
    void setDocument(const SopListDetail &d)
    {
        // Every field is written on each call, absent ones as empty text; a skipped field would
        // keep showing the document this row held before.
        m_user->setText(d.user_name.value_or(QString()));
        m_file->setText(d.sop_file_name.value_or(QString()));
        m_date->setText(d.created_at.value_or(QString()));
        m_view->setEnabled(SopDocsScreen::canView(d));
    }
    QPushButton *view() const { return m_view; }

protected:
    // The rule along the bottom, inside the row.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), ui::Theme::color(ui::Role::SoftOutline));
    }

private:
    ui::AppText *m_user = nullptr;
    ui::AppText *m_file = nullptr;
    ui::AppText *m_date = nullptr;
    QPushButton *m_view = nullptr;
};

} // namespace

SopDocsScreen::SopDocsScreen(const QString &projectId, const QString &towerId, const QString &projectName,
                             const QString &towerName, const std::optional<QString> &sopName,
                             const std::optional<QString> &sopId, QWidget *parent)
    : SopPage(QStringLiteral("SopDocsScreen"), projectName, towerName, parent), m_projectId(projectId), m_towerId(towerId),
      m_sopName(sopName), m_sopId(sopId)
{
    auto *heading = sopText(m_sopName.value_or(QString()), this, 18, 700, Qt::AlignCenter);
    heading->setContentsMargins(0, 12, 0, 12);
    body()->addWidget(heading);
    body()->addWidget(sopRule(this));
    // A row for each document in view, a grey rule along the bottom of each.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("sopDocs"));
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setPadding(0);
    m_list->setSpacing(0);
    m_list->setBindAhead(12);
    styleSopListButtons(m_list->viewport());
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new SopDocRow(parent);
            // The index is looked up at the click, not captured when the row is made, because a
            // recycled row stands for different documents over time.
            connect(row->view(), &QPushButton::clicked, this, [this, row] { view(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // An index past the end of m_documents leaves the row as it was instead of reading
            // outside the list.
            if (index < m_documents.size())
                static_cast<SopDocRow *>(row)->setDocument(m_documents.at(index));
        });
    body()->addWidget(m_list, 1);
    // The fetch waits for the event loop, so it starts after the constructor has returned. With
    // `this` as context, it is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { fetchSopDetails(); });
}

void SopDocsScreen::fetchSopDetails()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("sop_id"), m_sopId.value_or(QString())}};
    // The answer may arrive after the screen is gone; the QPointer is null by then and the
    // callback returns without touching members.
    QPointer<SopDocsScreen> self(this);
    ui::RequestRoad::post(this, kSopUserList, fields, ui::RoadOptions{},
                                                    [self](const SopUserListModalResponse &r) {
                                                        if (!self)
                                                            return;
                                                        // The records go in before rebuild(), since binding
                                                        // a row reads m_documents.
                                                        self->m_documents = r.sop_list_details;
                                                        self->rebuild();
                                                    });
}

// Presence is tested before each dereference, so a document without a name or address is simply
// false. Strict parsing leaves a malformed address an invalid QUrl instead of repairing it.
bool SopDocsScreen::canView(const SopListDetail &document)
{
    // The address is opened as the server gives it: only a web address, never a local file.
    return document.sop_file_name && !document.sop_file_name->isEmpty() && document.file_path &&
           ui::SystemOpener::isAllowed(QUrl(*document.file_path, QUrl::StrictMode));
}

bool SopDocsScreen::view(int row)
{
    // The bounds come first because at() needs a valid index: with 3 documents, row 3 or -1
    // returns false. canView() then guarantees that both optionals dereferenced below hold a
    // value.
    if (row < 0 || row >= m_documents.size() || !canView(m_documents.at(row)))
        return false;
    const SopListDetail &d = m_documents.at(row);
    ui::DocumentOpener::openPdf(*d.sop_file_name, QUrl(*d.file_path, QUrl::StrictMode));
    return true;
}

void SopDocsScreen::rebuild() { m_list->setRowCount(int(m_documents.size()), ui::CardScroller::Scroll::Keep); }

QList<QWidget *> SopDocsScreen::rows() const { return m_list->cards(); }

} // namespace orvane::sop
