#include "modules/sop/SopDocsScreen.h"

#include "core/Preferences.h"
#include "ui/DocumentOpener.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace orvane::sop {

namespace {

QWidget *docLine(const QString &label, const QString &value, QWidget *parent, QWidget *trailing = nullptr)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *lab = sopText(label, w, 15, 600);
    lab->setFixedWidth(160);
    l->addWidget(lab);
    l->addWidget(sopText(QStringLiteral("-"), w, 15, 400, Qt::AlignLeft | Qt::AlignVCenter, QColor(0x75, 0x75, 0x75)));
    l->addWidget(sopText(value, w), 1);
    if (trailing)
        l->addWidget(trailing);
    return w;
}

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
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("sopDocs"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(QStringLiteral("#sopDocs{background:#fff;}"));
    auto *v = new QVBoxLayout(m_list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addStretch(1);
    scroll->setWidget(m_list);
    body()->addWidget(scroll, 1);
    QTimer::singleShot(0, this, [this] { fetchSopDetails(); });
}

void SopDocsScreen::fetchSopDetails()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("sop_id"), m_sopId.value_or(QString())}};
    QPointer<SopDocsScreen> self(this);
    ui::RequestRoad::post<SopUserListModalResponse>(this, QStringLiteral("ws-sop-user-list"), fields, ui::RoadOptions{},
                                                    [self](const SopUserListModalResponse &r) {
                                                        if (!self)
                                                            return;
                                                        self->m_documents = r.sop_list_details;
                                                        self->rebuild();
                                                    });
}

bool SopDocsScreen::canView(const SopListDetail &document)
{
    // The address is opened as the server gives it: only a web address, never a local file.
    return document.sop_file_name && !document.sop_file_name->isEmpty() && document.file_path &&
           ui::SystemOpener::isAllowed(QUrl(*document.file_path, QUrl::StrictMode));
}

bool SopDocsScreen::view(int row)
{
    if (row < 0 || row >= m_documents.size() || !canView(m_documents.at(row)))
        return false;
    const SopListDetail &d = m_documents.at(row);
    ui::DocumentOpener::openPdf(*d.sop_file_name, QUrl(*d.file_path, QUrl::StrictMode));
    return true;
}

void SopDocsScreen::rebuild()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    auto *lay = static_cast<QVBoxLayout *>(m_list->layout());
    for (int i = 0; i < m_documents.size(); ++i) {
        const SopListDetail &d = m_documents.at(i);
        auto *row = new QWidget(m_list);
        row->setObjectName(QStringLiteral("sopDocRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#sopDocRow{background:#fff;border-bottom:1px solid #bdbdbd;}"));
        auto *v = new QVBoxLayout(row);
        v->setContentsMargins(20, 10, 20, 10);
        v->setSpacing(6);
        v->addWidget(docLine(QStringLiteral("Submited By"), d.user_name.value_or(QString()), row));
        v->addWidget(docLine(QStringLiteral("File Name"), d.sop_file_name.value_or(QString()), row));
        QPushButton *view = sopButton(QStringLiteral("View"), row);
        view->setObjectName(QStringLiteral("sopDocView"));
        view->setEnabled(canView(d));
        connect(view, &QPushButton::clicked, this, [this, i] { this->view(i); });
        v->addWidget(docLine(QStringLiteral("Date"), d.created_at.value_or(QString()), row, view));
        lay->insertWidget(i, row);
        m_rows.append(row);
    }
}

} // namespace orvane::sop
