/*
 * Builds the shared widgets of the task screens and fetches a project's members. A TaskPage stacks
 * its title bar over an empty body layout, which the screen then fills with rows, bars and fields
 * made by the helpers. Ownership follows the Qt parent: the row helpers take over the widgets
 * handed to them, and a TapField lives inside a box of its own. The member request is tied to the
 * page that asks.
 */
#include "modules/tasks/TaskWidgets.h"

#include "modules/tasks/TaskRecords.h"
#include "core/Preferences.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

// Q_INIT_RESOURCE declares a function of its own and cannot be used inside a namespace, hence this
// global helper. Resources linked from a static library need such a call before their pictures can
// be found.
static void initTaskIcons() { Q_INIT_RESOURCE(tasks); }

namespace orvane::tasks {

TaskPage::TaskPage(const QString &objectName, const QString &projectName, const QString &towerName, QWidget *parent)
    : QWidget(parent)
{
    initTaskIcons();
    setObjectName(objectName);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The look is addressed by object name, so the name set above and the one used here must stay
    // the same.
    ui::setLook(this, ui::Look(QLatin1Char('#') + objectName).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::TitleBar(ui::projectTowerTitle(projectName, towerName), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { close(); });
    lay->addWidget(m_bar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    // The stretch of 1 gives the body all the height the title bar leaves.
    lay->addLayout(m_body, 1);
}

// This hides QWidget::close(), which is not virtual: a call through a QWidget pointer would close
// the widget without telling the navigator.
void TaskPage::close() { ui::Navigator::instance().popPage(this); }

ui::AppText *headingText(const QString &text, QWidget *parent, qreal size)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = 700;
    s.align = Qt::AlignCenter;
    auto *t = new ui::AppText(text, s, parent);
    t->setContentsMargins(0, 10, 0, 10);
    return t;
}

QFrame *ruleLine(QWidget *parent, const QColor &color, int thickness)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(thickness);
    ui::setLook(f, ui::Look().fill(color).noBorder());
    return f;
}

QPushButton *blackBar(const QString &text, QWidget *parent, int height)
{
    auto *b = new ui::PrimaryButton(text, parent, {},
                                    ui::ButtonShape()
                                        .tall(height)
                                        .corners(-1)
                                        .pad(-1, -1)
                                        .text(16, ui::Theme::Weight::SemiBold)
                                        .edge(QStringLiteral("top"), 1, ui::Role::OnPrimary)
                                        .hover(ui::Role::PrimaryHover)
                                        .whenDisabled(ui::Role::TaskBarDisabled, ui::Role::OnPrimaryDisabled));
    b->setObjectName(QStringLiteral("blackBar"));
    // Inside a QDialog a push button is auto-default, so Enter could press it; switching that off
    // leaves the bar to deliberate clicks.
    b->setAutoDefault(false);
    return b;
}

QPushButton *outlinedButton(const QString &text, QWidget *parent)
{
    auto *b = new ui::OutlinedButton(text, parent, {},
                                     ui::ButtonShape()
                                         .tall(0)
                                         .corners(6)
                                         .pad(6, 14)
                                         .plainWidth()
                                         .text(14, ui::Theme::Weight::SemiBold)
                                         .hover(ui::Role::WhiteButtonHover)
                                         .whenDisabled(ui::Role::Card, ui::Role::Primary, ui::Role::Primary));
    b->setObjectName(QStringLiteral("outlinedButton"));
    b->setAutoDefault(false);
    return b;
}

ui::CardFrame::Shape taskRowShape()
{
    return ui::CardFrame::Shape().filled(ui::Role::Surface).outlined(ui::Role::SoftOutline).edge(QStringLiteral("bottom")).corners(0);
}

// Puts everything on one line and makes the row the parent of value and trailing, so deleting the
// row deletes them too. With the default label width the value starts 354 px from the left: 20
// margin, 300 label, 10 gap, 14 dash and 10 gap.
QWidget *labelledRow(const QString &label, QWidget *value, QWidget *parent, int labelWidth, int rightMargin, QWidget *trailing)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("labelledRow"));
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(20, 6, rightMargin, 6);
    l->setSpacing(10);
    ui::AppText::Style ls;
    ls.fontSize = 15;
    ls.weight = 500;
    auto *lab = new ui::AppText(label, ls, row);
    lab->setObjectName(QStringLiteral("rowLabel"));
    lab->setFixedWidth(labelWidth);
    l->addWidget(lab, 0, Qt::AlignTop);
    ui::AppText::Style ds = ls;
    ds.color = ui::Theme::color(ui::Role::MutedInk);
    auto *dash = new ui::AppText(QStringLiteral("-"), ds, row);
    dash->setFixedWidth(14);
    l->addWidget(dash, 0, Qt::AlignTop);
    value->setParent(row);
    // Only the value stretches; label and dash have fixed widths, which keeps the values of
    // stacked rows aligned.
    l->addWidget(value, 1);
    if (trailing) {
        trailing->setParent(row);
        l->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

// Makes a wrapping text and passes it to labelledRow with a right margin of 20 instead of that
// function's default 80. The pointer given through valueOut belongs to the row and is valid only
// as long as the row lives.
QWidget *labelledText(const QString &label, const QString &value, QWidget *parent, ui::AppText **valueOut,
                      const QColor &valueColor, bool bold, int labelWidth, QWidget *trailing)
{
    ui::AppText::Style vs;
    vs.fontSize = 15;
    vs.color = valueColor;
    vs.weight = bold ? 700 : 400;
    vs.wrap = true;
    auto *v = new ui::AppText(value, vs, parent);
    v->setObjectName(QStringLiteral("rowValue"));
    if (valueOut)
        *valueOut = v;
    return labelledRow(label, v, parent, labelWidth, 20, trailing);
}

// The field starts without a parent because its box does not exist yet, then becomes a child of
// that box. Layouts should therefore take withMessage(); adding the field alone would pull it away
// from its message. Deleting the box deletes both.
TapField::TapField(const QString &hint, bool readOnly, QWidget *parent) : ui::FloatTextInputField(hint, hint, nullptr)
{
    m_box = new QWidget(parent);
    m_box->setObjectName(QStringLiteral("tapFieldBox"));
    auto *v = new QVBoxLayout(m_box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    setParent(m_box);
    v->addWidget(this);
    m_message = ui::plainLabel(QString(), m_box);
    m_message->setObjectName(QStringLiteral("fieldMessage"));
    ui::setLook(m_message, ui::Look().ink(ui::Role::Danger).font(13));
    // A hidden label takes no room in the layout, so the box is only as high as the field until a
    // message shows.
    m_message->hide();
    v->addWidget(m_message);
    setErrorLabel(m_message);
    setReadOnly(readOnly);
    if (readOnly)
        setCursor(Qt::PointingHandCursor);
}

void TapField::setRequiredMessage(const QString &message)
{
    // The message is captured by value because the validator outlives this call. Only a truly
    // empty text fails: a single space passes.
    setFieldValidator([message](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return message;
        return std::nullopt;
    });
}

void TapField::mousePressEvent(QMouseEvent *e)
{
    // The base class handles the press first, so its own response to the click is done before a
    // slot of tapped() can open something. The signal comes on press, not release, and for
    // editable fields as well as read-only ones.
    ui::FloatTextInputField::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        Q_EMIT tapped();
}

// The user id is read from the session at the time of the call. Only a success handler is passed,
// so the caller is not told of a failure and must not wait for one.
void getMembersByProject(QWidget *page, const QString &projectId, const QString &towerId,
                         std::function<void(const QList<MemberDetail> &members)> done)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), projectId},
                            {QStringLiteral("towar_id"), towerId}};
    // Owned by the page: an answer for a page that has closed is dropped.
    ui::RequestRoad::post(page, kGetMemberByProject, fields,
                                                          ui::RoadOptions::quiet(),
                                                          [done](const GetAllMembersByProjectResponse &r) {
                                                              if (done)
                                                                  done(r.member_details);
                                                          });
}

QLabel *statusMark(bool done, QWidget *parent, int size)
{
    return ui::markLabel(done ? ui::Mark::Check : ui::Mark::Circle, size, parent);
}

QToolButton *greyIcon(const QString &name, const QString &tip, QWidget *parent, int size)
{
    // An icon may be wanted before any TaskPage has been built, so the pictures are registered
    // here as well.
    initTaskIcons();
    return ui::iconButton(name, tip, size, ui::Theme::color(ui::Role::MutedInk), parent);
}

} // namespace orvane::tasks
