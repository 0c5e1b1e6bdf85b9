/*
 * Lists the companies of a project's team with a search field; a click on a company unfolds its
 * members. The first show starts the fetch, and finish() takes the answer, or an empty list in its
 * place, and swaps the spinner for the page. applyFilter() picks companies from m_all into
 * m_shown, and the scroller binds its CompanyRow cards from there by index. The view remembers the
 * open company as m_openRow, since a card can be bound to another company; rows report their
 * toggles to rowToggled(), which closes the one open before.
 */
#include "modules/projects/TeamListView.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/projects/Artwork.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/FocusRing.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::projects {

namespace {

// Height of a member line, divider included. openHeight() multiplies it to know the unfolded
// height without laying anything out (three members give 3 * 82 = 246), so a line must keep
// exactly this height.
constexpr int kMemberHeight = 82;
constexpr int kAnimationMs = 200;

QLabel *text(const QString &t, int px, ui::Role color, QWidget *parent, bool bold = false)
{
    auto *l = ui::plainLabel(t, parent);
    QFont f(ui::appFontFamily());
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    ui::setLook(l, ui::Look().ink(color).clear());
    return l;
}

QFrame *thinDivider(QWidget *parent)
{
    auto *d = new QFrame(parent);
    d->setFixedHeight(1);
    ui::setLook(d, ui::Look().fill(ui::Role::TeamDivider));
    return d;
}

// The chevron of a company row, turned by the row's animation.
class Chevron : public QWidget {
public:
    // Keeps a pointer to the row's angle, not a copy: the row must call update() after changing
    // it, and the angle has to exist as long as the chevron paints.
    Chevron(const qreal *angle, QWidget *parent) : QWidget(parent), m_angle(angle) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        art::drawChevron(p, QRectF(rect()), ui::Theme::color(ui::Role::TeamChevron), *m_angle);
    }

private:
    const qreal *m_angle;
};

QWidget *memberLine(const MemberDetail &member, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("memberLine"));
    line->setFixedHeight(kMemberHeight);
    auto *col = new QVBoxLayout(line);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(14);
    auto *picture = new QLabel(line);
    const int size = 64;
    // Drawn at twice the size with a pixel ratio of 2: the 64 by 64 picture has 128 by 128 pixels
    // and stays sharp on dense screens.
    QPixmap pm(QSize(size, size) * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        art::drawMemberPlaceholder(p, QRectF(0, 0, size, size));
    }
    picture->setPixmap(pm);
    picture->setFixedSize(size, size);
    row->addWidget(picture);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1);
    QLabel *name = text(textOf(member.member_name), 15, ui::Role::Ink, line, true);
    name->setObjectName(QStringLiteral("memberName"));
    texts->addWidget(name);
    QLabel *designation = text(textOf(member.Designation), 13, ui::Role::MutedInk, line);
    designation->setObjectName(QStringLiteral("memberDesignation"));
    texts->addWidget(designation);
    QLabel *contact = text(textOf(member.contact_nubmer), 13, ui::Role::Info, line);
    contact->setObjectName(QStringLiteral("memberContact"));
    texts->addWidget(contact);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    col->addLayout(row, 1);
    col->addWidget(thinDivider(line));
    return line;
}

// Joins the company ids in order, such as "3|7", so that applyFilter() can compare the rows before
// and after by one string. No companies give an empty string.
QString companiesKey(const QList<TemaDetail> &companies)
{
    QStringList ids;
    for (const TemaDetail &c : companies)
        ids << textOf(c.company_id);
    return ids.join(QLatin1Char('|'));
}

} // namespace

// ---------------------------------------------------------------- CompanyRow

CompanyRow::CompanyRow(const TemaDetail &company, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("companyRow"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("companyHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setAttribute(Qt::WA_StyledBackground, true);
    ui::setLook(m_header, ui::Look(QStringLiteral("#companyHeader")).on(QStringLiteral(":hover"), ui::Look().fill(ui::Role::TeamHeaderHover)));
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(16, 10, 16, 10);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    m_name = text(QString(), 16, ui::Role::Ink, m_header, true);
    m_name->setObjectName(QStringLiteral("companyName"));
    names->addWidget(m_name);
    m_type = text(QString(), 13, ui::Role::MutedInk, m_header);
    m_type->setObjectName(QStringLiteral("companyType"));
    names->addWidget(m_type);
    headerRow->addLayout(names, 1);
    m_chevron = new Chevron(&m_angle, m_header);
    headerRow->addWidget(m_chevron);
    m_header->installEventFilter(this);
    ui::FocusRing::makeTappable(m_header, [this] { setOpen(!m_open); }); // Enter opens and closes it too
    col->addWidget(m_header);
    col->addWidget(thinDivider(this));

    // The members, one under another; the block never scrolls by itself. Its
    // lines are made when the company opens.
    m_block = new QWidget(this);
    m_block->setObjectName(QStringLiteral("membersBlock"));
    auto *members = new QVBoxLayout(m_block);
    members->setContentsMargins(0, 0, 0, 0);
    members->setSpacing(0);
    m_block->setFixedHeight(0);
    m_block->hide();
    col->addWidget(m_block);

    m_heightAnim.setDuration(kAnimationMs);
    m_heightAnim.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_heightAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_block->setFixedHeight(v.toInt());
    });
    // After closing, the block is hidden when its height has reached 0, not before, or the members
    // would vanish at the start. stop() does not emit finished(), so an interrupted animation does
    // not get here.
    connect(&m_heightAnim, &QVariantAnimation::finished, this, [this] { m_block->setVisible(m_open && openHeight() > 0); });
    m_turnAnim.setDuration(kAnimationMs);
    m_turnAnim.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_turnAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_angle = v.toReal();
        m_chevron->update();
    });
    setCompany(company, false);
}

// Binds the row to a company at once, without animation and without emitting toggled(): the view
// passes the open state in, and a signal from a bind would reach rowToggled() as if the user had
// clicked.
void CompanyRow::setCompany(const TemaDetail &company, bool open)
{
    // A running animation belongs to the previous company and would go on changing the height and
    // the angle.
    m_heightAnim.stop();
    m_turnAnim.stop();
    m_company = company;
    setProperty("rowKey", QString(textOf(company.compay_name) + QLatin1Char('-') + textOf(company.type_name)));
    m_name->setText(textOf(company.compay_name));
    m_type->setText(typeText());
    // The old company's lines go and the flag falls with them; otherwise makeMembers() would
    // return early and the new company would open empty.
    ui::clearLayout(m_block->layout());
    m_membersMade = false;
    m_open = open;
    if (open)
        makeMembers();
    m_block->setFixedHeight(open ? openHeight() : 0);
    m_block->setVisible(open && openHeight() > 0);
    m_angle = open ? 90.0 : 0.0;
    m_chevron->update();
}

void CompanyRow::makeMembers()
{
    if (m_membersMade)
        return;
    // Lines are made once per bound company and stay when it closes, so opening it again builds
    // nothing.
    m_membersMade = true;
    for (const MemberDetail &m : m_company.member_details)
        m_block->layout()->addWidget(memberLine(m, m_block));
}

QString CompanyRow::typeText() const { return StringExtension::capitalize(textOf(m_company.type_name)); }

int CompanyRow::openHeight() const { return int(m_company.member_details.size()) * kMemberHeight; }

void CompanyRow::setOpen(bool open, bool animated)
{
    if (open == m_open)
        return;
    m_open = open;
    const int target = open ? openHeight() : 0;
    const qreal turn = open ? 90.0 : 0.0;
    m_heightAnim.stop();
    m_turnAnim.stop();
    if (open) {
        // The lines and the visibility come before the animation, as a hidden block would show
        // nothing while its height grows.
        makeMembers();
        m_block->setVisible(openHeight() > 0);
    }
    if (animated) {
        // From the present height and angle, so a click in the middle of an animation turns it
        // round without a jump: closing at 100 pixels runs from 100 to 0.
        m_heightAnim.setStartValue(m_block->height());
        m_heightAnim.setEndValue(target);
        m_heightAnim.start();
        m_turnAnim.setStartValue(m_angle);
        m_turnAnim.setEndValue(turn);
        m_turnAnim.start();
    } else {
        m_block->setFixedHeight(target);
        m_block->setVisible(open && target > 0);
        m_angle = turn;
        m_chevron->update();
    }
    // Emitted without waiting for the animation, so the view can close the previous row while this
    // one unfolds.
    Q_EMIT toggled(open);
}

bool CompanyRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // The press grabs the mouse, so the release arrives here even when the pointer has left
        // the header; the position test lets the user drag off to cancel. Other buttons are
        // consumed without effect.
        if (me->button() == Qt::LeftButton && m_header->rect().contains(me->position().toPoint()))
            setOpen(!m_open);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TeamListView

TeamListView::TeamListView(const QString &projectId, const QString &projectName, const QString &towerName, QWidget *parent)
    : QWidget(parent), m_projectId(projectId)
{
    setObjectName(QStringLiteral("TeamListView"));
    setAttribute(Qt::WA_StyledBackground, true);
    ui::setLook(this, ui::Look(QStringLiteral("#TeamListView")).fill(ui::Role::Surface));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    ProjectContext title;
    title.projectName = projectName;
    title.towerName = towerName;
    m_bar = new TitleBar(WorkProgressList::titleFor(title), this);
    connect(m_bar, &TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    col->addWidget(m_bar);

    m_stack = new QStackedWidget(this);
    col->addWidget(m_stack, 1);
    auto *waiting = new QWidget(m_stack);
    auto *waitCol = new QVBoxLayout(waiting);
    auto *spinner = new ui::RingSpinner(Qt::black, waiting, 40, 4);
    spinner->setObjectName(QStringLiteral("spinner"));
    waitCol->addWidget(spinner, 0, Qt::AlignCenter);
    // Page 0 of the stack; finish() switches to page 1 by number, so the order of the addWidget()
    // calls matters. The same holds for m_results, where refreshView() expects the empty message
    // at 0 and the list at 1.
    m_stack->addWidget(waiting);

    auto *page = new QWidget(m_stack);
    auto *pageCol = new QVBoxLayout(page);
    pageCol->setContentsMargins(16, 16, 16, 0);
    pageCol->setSpacing(12);
    m_search = new QLineEdit(page);
    m_search->setObjectName(QStringLiteral("teamSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search company, type, or member"));
    m_search->setMinimumHeight(44);
    ui::setLook(m_search, ui::Look(QStringLiteral("QLineEdit"))
                              .border(1, ui::Role::SoftOutline)
                              .radius(8)
                              .padding(0, 8)
                              .font(ui::Theme::Size::Body)
                              .fill(ui::Role::Surface)
                              .on(QStringLiteral(":focus"), ui::Look().border(1, ui::Role::Primary)));
    m_search->addAction(QIcon(art::iconPixmap(art::drawSearchIcon, 20, ui::Theme::color(ui::Role::SecondaryInk))),
                        QLineEdit::LeadingPosition);
    m_clear = m_search->addAction(QIcon(art::iconPixmap(art::drawCloseIcon, 20, ui::Theme::color(ui::Role::SecondaryInk))),
                                  QLineEdit::TrailingPosition);
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setText(QStringLiteral("Clear"));
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_clear->setVisible(!t.isEmpty());
        applyFilter(t);
    });
    pageCol->addWidget(m_search);

    m_results = new QStackedWidget(page);
    auto *none = new QLabel(QStringLiteral("No records found"), m_results);
    none->setObjectName(QStringLiteral("noRecords"));
    none->setAlignment(Qt::AlignCenter);
    QFont nf(ui::appFontFamily());
    nf.setPixelSize(16);
    none->setFont(nf);
    m_results->addWidget(none);

    // A card per company in view; the open company's members open under it.
    m_list = new ui::CardScroller(m_results);
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setObjectName(QStringLiteral("teamList"));
    m_list->setBindAhead(8);
    m_list->setSpacing(0);
    m_list->setPadding(QMargins(0, 0, 0, 16));
    // Cards start with an empty company and get theirs in the bind function. The open state comes
    // from m_openRow at the same time, so an open company bound again comes back open, and a card
    // reused for another row comes closed.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new CompanyRow(TemaDetail{}, parent);
            connect(row, &CompanyRow::toggled, this, [this, row](bool open) { rowToggled(row, open); });
            return row;
        },
        [this](QWidget *card, const QVariant &, int index) {
            if (index < m_shown.size())
                static_cast<CompanyRow *>(card)->setCompany(m_shown.at(index), index == m_openRow);
        });
    m_results->addWidget(m_list);
    pageCol->addWidget(m_results, 1);
    m_stack->addWidget(page);
    m_stack->setCurrentIndex(0);
}

QList<CompanyRow *> TeamListView::rows() const { return m_list->cardsOf<CompanyRow>(); }

void TeamListView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_started) {
        m_started = true;
        fetchGetTeamList();
    }
}

void TeamListView::fetchGetTeamList()
{
    const std::optional<QString> mobile = Preferences::instance().getString(PrefKey::mobileNo);
    // Without a stored number no request goes out, and finish() leads straight to "No records
    // found".
    if (!mobile) {
        finish({});
        return;
    }
    FormFields fields;
    fields.set(QStringLiteral("user_id"), *mobile);
    fields.set(QStringLiteral("project_id"), m_projectId);
    // A failure is turned into an empty list, so both outcomes end in finish() and the spinner
    // does not stay on.
    ui::RequestRoad::post(
        this, kProjectTeamlist, fields, ui::RoadOptions::quiet(),
        [this](const ResponseGetTeamList &r) { finish(r.Tema_Details); },
        [this](const ui::RoadFailure &) { finish({}); });
}

void TeamListView::finish(const QList<TemaDetail> &companies)
{
    m_all = companies;
    m_loaded = true;
    m_stack->setCurrentIndex(1);
    // An empty list has the key "", so the stored key must differ from that too; applyFilter()
    // then sets up the rows even when the answer holds no companies.
    m_shownKey = QStringLiteral("\n"); // nothing built yet
    applyFilter(m_search->text());
}

QList<TemaDetail> TeamListView::filter(const QList<TemaDetail> &all, const QString &text)
{
    // Blank input counts as no filter. Otherwise capitals and outer spaces do not matter: " ABC "
    // finds "Abc Works".
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return all;
    const auto has = [&needle](const std::optional<QString> &v) { return textOf(v).toLower().contains(needle); };
    QList<TemaDetail> out;
    for (const TemaDetail &c : all) {
        // A company is kept whole when its name, its type or a field of one member matches, so the
        // row still lists the members that do not match.
        bool match = has(c.compay_name) || has(c.type_name);
        for (const MemberDetail &m : c.member_details) {
            if (match)
                break;
            match = has(m.member_name) || has(m.Designation) || has(m.contact_nubmer);
        }
        if (match)
            out << c;
    }
    return out;
}

void TeamListView::applyFilter(const QString &text)
{
    if (!m_loaded)
        return;
    m_shown = filter(m_all, text);
    m_empty = m_shown.isEmpty();
    const QString key = companiesKey(m_shown);
    // While typing leaves the same companies, the rows and the open one are left alone. When they
    // change, m_openRow must be dropped: it is an index into m_shown and could now point at
    // another company.
    if (key != m_shownKey) {
        // Another set of companies: every row starts closed.
        m_shownKey = key;
        rebuildRows();
    }
    refreshView();
}

void TeamListView::rebuildRows()
{
    // Reset before setRowCount(), since binding a card compares its index with m_openRow.
    m_openRow = -1;
    m_list->setRowCount(int(m_shown.size()));
}

void TeamListView::rowToggled(CompanyRow *row, bool open)
{
    const int index = m_list->rowOf(row);
    if (index < 0)
        return;
    if (!open) {
        // A row that was closed because another one opened must not wipe the new row's record.
        if (index == m_openRow)
            m_openRow = -1;
        return;
    }
    // At most one company is open at a time.
    const int previous = m_openRow;
    // Set before the old row is closed, because its setOpen(false) emits toggled() and comes back
    // into this method. Example: row 2 is open and row 5 is clicked; m_openRow becomes 5, row 2
    // reports that it closed, 2 is not 5, so 5 stays.
    m_openRow = index;
    // The previous row may have no card now; it needs no closing then, as its next bind finds
    // another m_openRow and sets it closed.
    if (previous >= 0 && previous != index)
        if (auto *other = static_cast<CompanyRow *>(m_list->cardForRow(previous)))
            other->setOpen(false);
}

void TeamListView::refreshView() { m_results->setCurrentIndex(m_empty ? 0 : 1); }

} // namespace orvane::projects
