/*
 * Loads the sub-documents of one legal item and shows them as rows that open their PDF. The
 * constructor builds a stack of four pages and starts the first fetch; a good answer replaces
 * m_documents and rebuild makes the rows anew, while a failure chooses which page to show. Rows
 * and their buttons know their record by its index in m_documents, so the list and the rows must
 * be replaced together.
 */
#include "modules/legal/LegalDocsScreen.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/LegalRules.h"
#include "modules/legal/LegalWidgets.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::legal {

const QString LegalDocsScreen::opSubLegal = kGetProjectSubLegal.name();

namespace {
// Page positions in m_stack. The constructor must add the pages in this order, since fetch,
// rebuild and body() all go by these numbers.
constexpr int kDocsLoading = 0, kDocsList = 1, kDocsEmpty = 2, kDocsFailed = 3;

// A sub-document's row: reports a tap anywhere on it.
class SubLegalRow : public QFrame {
public:
    // A plain callback stands in for a signal, so this local class needs no Q_OBJECT.
    SubLegalRow(std::function<void()> onTap, QWidget *parent) : QFrame(parent), m_onTap(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The base class is called after the callback, so the callback must not delete the row.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
        QFrame::mouseReleaseEvent(e);
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

LegalDocsScreen::LegalDocsScreen(const QString &projectId, const QString &towerId, const QString &legalId,
                                 const QString &itemName, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_legalId(legalId), m_itemName(itemName)
{
    setObjectName(QStringLiteral("LegalDocsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#LegalDocsScreen")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(bar);

    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    m_stack->addWidget(loading);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_rowsHost = new QWidget(scroll);
    m_rowsHost->setObjectName(QStringLiteral("subLegalRows"));
    m_rowsHost->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_rowsHost, ui::Look(QStringLiteral("#subLegalRows")).fill(ui::Role::Surface));
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // Keeps rows at the top. rebuild clears the layout and adds a stretch of its own after the
    // last row.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rowsHost);
    m_stack->addWidget(scroll);

    m_stack->addWidget(legalText(QStringLiteral("No Record Found"), 16, 500, Qt::black, m_stack, Qt::AlignCenter));
    QPushButton *retryButton = nullptr;
    m_stack->addWidget(ui::loadFailurePanel(QStringLiteral("No Record Found"), m_stack, &retryButton));
    connect(retryButton, &QPushButton::clicked, this, &LegalDocsScreen::retry);
    root->addWidget(m_stack, 1);

    // Comes last because fetch switches m_stack at once, so the pages must already be there.
    fetch();
}

QString LegalDocsScreen::title() const
{
    return m_itemName.isEmpty() ? QStringLiteral("LEGAL DOCUMENTS") : m_itemName.toUpper();
}

LegalDocsScreen::Body LegalDocsScreen::body() const
{
    switch (m_stack->currentIndex()) {
    case kDocsList:
        return Body::List;
    case kDocsEmpty:
        return Body::Empty;
    case kDocsFailed:
        return Body::Failed;
    default:
        return Body::Loading;
    }
}

// Shows the loading page and asks for one block of records: offset 0, at most 20, with no search
// text. retry runs the same request again.
void LegalDocsScreen::fetch()
{
    m_stack->setCurrentIndex(kDocsLoading);
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_projectId);
    f.set(QStringLiteral("offset"), QStringLiteral("0"));
    f.set(QStringLiteral("search_data"), QString());
    f.set(QStringLiteral("limit"), QStringLiteral("20"));
    f.set(QStringLiteral("towar_id"), m_towerId);
    f.set(QStringLiteral("legal_id"), m_legalId);
    ui::RequestRoad::post(
        this, kGetProjectSubLegal, f, ui::RoadOptions{},
        [this](const GetAllSubLegalResponse &r) {
            m_documents = r.sub_legal_details;
            rebuild();
        },
        [this](const ui::RoadFailure &f) {
            // A failure changes neither m_documents nor the rows, so rows from an earlier answer
            // still match and are shown again instead of an error page.
            if (!m_documents.isEmpty()) {
                m_stack->setCurrentIndex(kDocsList);
                return;
            }
            // A refusal is an answer: nothing to show. No answer at all can be retried.
            const bool noAnswer = f.kind == ui::RoadFailure::Transport || f.kind == ui::RoadFailure::Unreadable;
            m_stack->setCurrentIndex(noAnswer ? kDocsFailed : kDocsEmpty);
        });
}

void LegalDocsScreen::retry() { fetch(); }

void LegalDocsScreen::rebuild()
{
    ui::clearLayout(m_rowsLayout);
    // m_rows holds plain pointers to the row widgets, so it is emptied together with the layout.
    m_rows.clear();
    for (int i = 0; i < m_documents.size(); ++i) {
        const SubLegalDetail &d = m_documents.at(i);
        // Flags arrive as optional strings. Only "1" counts as set; a missing value or any other
        // text does not.
        const bool expiring = d.is_expring.value_or(QString()) == QLatin1String("1");
        const bool hasDocument = !d.document_pdf.value_or(QString()).isEmpty();
        auto *row = new SubLegalRow([this, i] { openRow(i); }, m_rowsHost);
        row->setObjectName(QStringLiteral("subLegalRow"));
        // A row without a document keeps the plain arrow cursor. A tap on it still reaches
        // openRow, which returns on the empty file name.
        row->setCursor(hasDocument ? Qt::PointingHandCursor : Qt::ArrowCursor);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *v = new QVBoxLayout(row);
        v->setContentsMargins(20, 12, 20, 12);
        v->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(legalText(d.sub_legal_name.value_or(QString()), 16, 700, Qt::black, row));
        if (d.upload_flag.value_or(QString()) == QLatin1String("1"))
            top->addWidget(ui::markLabel(ui::Mark::Check, 18, row));
        top->addStretch(1);
        const QString code = d.legal_status.value_or(QStringLiteral("0"));
        auto *status = new QLabel(legalStatusLabel(code), row);
        status->setObjectName(QStringLiteral("subLegalStatus"));
        status->setAlignment(Qt::AlignCenter);
        status->setMinimumWidth(100);
        ui::setLook(status, ui::Look().fill(legalStatusColour(code)).ink(ui::Role::OnPrimary).radius(4).padding(4, 10)
                                .font(12, ui::Theme::Weight::SemiBold));
        top->addWidget(status);
        v->addLayout(top);
        auto *dates = new QHBoxLayout;
        dates->setSpacing(24);
        // An expiring document gets the alert colour on its start and end dates; the last update
        // keeps the normal ink.
        const QColor dateColour = expiring ? ui::Theme::color(ui::Role::LegalAlert) : ui::Theme::color(ui::Role::DarkInk);
        dates->addWidget(legalText(QStringLiteral("Start - ") + d.sub_legal_start_date.value_or(QString()), 14, 400, dateColour, row));
        dates->addWidget(legalText(QStringLiteral("End - ") + d.sub_legal_end_date.value_or(QString()), 14, 400, dateColour, row));
        dates->addWidget(legalText(QStringLiteral("Last Update - ") + d.sub_legal_last_update_date.value_or(QString()), 14, 400,
                                   ui::Theme::color(ui::Role::DarkInk), row));
        dates->addStretch(1);
        if (hasDocument) {
            auto *view = outlineChip(QStringLiteral("View Document"), row);
            setOutlineChip(view, QStringLiteral("View Document"), ui::Role::Ink, ui::Role::Ink);
            // Does the same as a tap on the row. The button takes the click itself, so the row
            // below does not open the file a second time.
            connect(view, &QPushButton::clicked, this, [this, i] { openRow(i); });
            dates->addWidget(view);
        }
        v->addLayout(dates);
        m_rowsLayout->addWidget(row);
        m_rowsLayout->addWidget(rule(ui::Theme::color(ui::Role::Divider), m_rowsHost));
        m_rows.append(row);
    }
    m_rowsLayout->addStretch(1);
    // An answer with no records shows the "No Record Found" text without the retry button, which
    // belongs to the failure page.
    m_stack->setCurrentIndex(m_documents.isEmpty() ? kDocsEmpty : kDocsList);
}

// Reached from rows and buttons by index, so an index outside the current list is ignored, as is a
// record without a file.
void LegalDocsScreen::openRow(int index)
{
    if (index < 0 || index >= m_documents.size())
        return;
    const QString file = m_documents.at(index).document_pdf.value_or(QString());
    if (file.isEmpty())
        return;
    ui::DocumentOpener::openPdf(file, Settings::instance().mediaUrl(QStringLiteral("images/legal"), file));
}

} // namespace orvane::legal
