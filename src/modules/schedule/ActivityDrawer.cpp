/*
 * Builds the side panel that edits one schedule activity, and sends the result to the server. What
 * is edited lives in the two providers reached through the screen: the widgets' handlers write
 * into them, and their change signals lead back to refresh, which copies the state into the
 * widgets while m_updating mutes the handlers. The table's rows are made by buildRows and
 * addressed by their index in the provider's array, so load has to run for each newly opened
 * activity before refresh can fill them. Submitting checks the remark and the rows first, then
 * closes the drawer or shows the refusal.
 */
#include "modules/schedule/ActivityDrawer.h"

#include "core/Format.h"
#include "core/TypedCount.h"
#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/FetchApiProvider.h"
#include "modules/schedule/ScheduleView.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "ui/FocusOrder.h"
#include "ui/InputFormatters.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>
#include <QResizeEvent>
#include <QPushButton>
#include <QValidator>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace {

// A row's days: digits only, and no more than its activity can take before
// the schedule's last day (longestDays); a keystroke or a paste past that is
// refused as a letter is.
class DaysValidator : public QValidator {
public:
    // The limit comes as a function and not as a number, since it changes with the dates while the
    // field stays the same.
    DaysValidator(std::function<qint64()> longest, QObject *parent) : QValidator(parent), m_longest(std::move(longest)) {}
    State validate(QString &input, int &) const override
    {
        // Compares with the ASCII digits, so signs, blanks and the digits of other scripts are
        // refused too. Invalid makes the line edit drop the whole edit, which is why a paste with
        // one wrong character changes nothing.
        for (const QChar c : std::as_const(input))
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        // A negative limit means no limit: it stands for a missing function here and for a missing
        // array in the function buildRows passes.
        const qint64 most = m_longest ? m_longest() : -1;
        if (most >= 0 && readTypedCount(input, 0, most).reading == TypedCount::Reading::AboveRange)
            return Invalid;
        // An empty text passes as well, so the field can be emptied before a new number is typed.
        return Acceptable;
    }

private:
    std::function<qint64()> m_longest;
};

// The slider counts whole steps for a fraction from 0 to 1, so one step is 0.01 percent: step 2550
// is the fraction 0.255, or 25.5 percent.
constexpr int kSliderSteps = 10000;
// The look of a date box: grey, or red while its date is out of order.
ui::Look dateBoxLook(bool red)
{
    return ui::Look(QStringLiteral("QLineEdit")).border(red ? 1.5 : 1, red ? ui::Role::Danger : ui::Role::Outline).radius(6)
        .padding(0, 2).fill(ui::Role::Surface).ink(ui::Role::Ink).font(13);
}

// The colour dot of a drawer row.
class RowDot : public QWidget {
public:
    // The fixed size keeps the row's layout from stretching the dot, and paintEvent draws for just
    // these 14 pixels.
    RowDot(const QColor &c, QWidget *parent) : QWidget(parent), m_colour(c) { setFixedSize(14, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_colour;
        // Scales the colour's own opacity instead of replacing it: an opaque colour is drawn at
        // 0.8, one at 0.5 is drawn at 0.4.
        fill.setAlphaF(0.8 * m_colour.alphaF());
        p.setPen(QPen(ui::Theme::color(ui::Role::Outline), 1));
        p.setBrush(fill);
        // The half-pixel inset puts the 1-pixel pen on whole pixels: the outline reaches from 0 to
        // 14, exactly the widget's size.
        p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    }

private:
    QColor m_colour;
};

// The read-only work-order field: a tap opens the chooser.
class WorkOrderField : public QFrame {
public:
    // The tap is handed in as a function, so the class needs no signal of its own; with an empty
    // function a tap does nothing.
    WorkOrderField(QWidget *parent, std::function<void()> onTap) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("workOrderField"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on the release of the left button, as a push button does; the other buttons are
        // swallowed without effect.
        if (e->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The line is a filled frame of height 1, so its colour is the one passed and not the style's. The
// caller still has to put it into a layout.
QFrame *hLine(QWidget *parent, const QColor &c)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(c));
    return line;
}

} // namespace

// Makes the widgets without values; those arrive with load and refresh. The screen must not be
// null here, because its providers are connected at the end, while the later handlers test
// m_screen each time.
ActivityDrawer::ActivityDrawer(ScheduleView *screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("ActivityDrawer"));
    ui::FocusOrder::markKeyboardScope(this); // over its scrim the drawer has the keyboard alone
    // A plain child widget paints no background of its own, so without the fill and the white
    // palette the page would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header bar: the activity's name at the left after the back arrow.
    ui::HeaderBar::Look look;
    look.margins = QMargins(8, 0, 16, 0);
    look.spacing = -1;
    look.sides = ui::HeaderBar::Look::Sides::Fitted;
    look.titlePx = 16;
    look.titleWeight = 600;
    look.titleAlign = Qt::AlignLeft | Qt::AlignVCenter;
    look.plainTitle = true;
    auto *bar = new ui::HeaderBar(QString(), false, look, this);
    bar->setObjectName(QString());
    QToolButton *back = ui::HeaderBar::plainBack(art::icon(art::Glyph::Back, 22, Qt::white), 22, bar);
    back->setObjectName(QStringLiteral("drawerBack"));
    bar->setBack(back);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] {
        if (m_screen)
            m_screen->closeDrawer();
    });
    // Kept so that refresh can write the selected activity's name into the bar, which starts with
    // an empty title.
    m_title = bar->titleLabel();
    m_title->setObjectName(QStringLiteral("drawerTitle"));
    root->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the width of the drawer, so the fields stretch with it and just the height
    // scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->addWidget(scroll, 1);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *lay = new QVBoxLayout(body);
    lay->setContentsMargins(14, 14, 14, 14);
    lay->setSpacing(10);

    // The rows table.
    auto *table = new ui::CardFrame(QStringLiteral("drawerTable"),
                                    ui::CardFrame::Shape().noFillRule().outlined(ui::Role::Outline).padded(1), body);
    // The fixed height, with a scroll area of its own for the rows, keeps an activity with many
    // rows from pushing the fields below out of reach.
    table->setFixedHeight(300);
    // The head's upper corners follow the frame's, inside its outline.
    table->setInnerLooks({ui::Look(QStringLiteral("#drawerTableHead"))
                              .fill(ui::Role::ScheduleTableHead)
                              .set(QStringLiteral("border-top-left-radius"), ui::Look::pixels(ui::Theme::Metric::CardRadius - 1))
                              .set(QStringLiteral("border-top-right-radius"), ui::Look::pixels(ui::Theme::Metric::CardRadius - 1))});
    auto *tl = new QVBoxLayout(table);
    table->pad(tl);
    tl->setSpacing(0);
    auto *head = new QWidget(table);
    head->setObjectName(QStringLiteral("drawerTableHead"));
    head->setAttribute(Qt::WA_StyledBackground);
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(8, 6, 8, 6);
    hl->setSpacing(6);
    // Stands for the dot column, 14 pixels of dot and 6 of spacing, so that "Title" starts above
    // the title fields. The side margins of 8 match those of the rows.
    hl->addSpacing(20);
    // A width of 0 marks the column that takes the remaining space. The fixed widths must equal
    // those set in buildRows, or the heads no longer stand over their fields.
    const auto headText = [&](const QString &t, int w) {
        QLabel *l = scheduleLabel(t, 13, 700, Qt::black, head);
        if (w > 0)
            l->setFixedWidth(w);
        hl->addWidget(l, w > 0 ? 0 : 1);
    };
    headText(QStringLiteral("Title"), 0);
    headText(QStringLiteral("Days"), 54);
    headText(QStringLiteral("Start Date"), 128);
    headText(QStringLiteral("End Date"), 128);
    tl->addWidget(head);
    auto *rowsScroll = new QScrollArea(table);
    rowsScroll->setFrameShape(QFrame::NoFrame);
    rowsScroll->setWidgetResizable(true);
    rowsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsHost = new QWidget(rowsScroll);
    m_rowsHost->setAutoFillBackground(true);
    QPalette rp = m_rowsHost->palette();
    rp.setColor(QPalette::Window, Qt::white);
    m_rowsHost->setPalette(rp);
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(8, 4, 8, 4);
    m_rowsLayout->setSpacing(4);
    // The stretch stays the last item: buildRows inserts before it, which keeps a few rows at the
    // top instead of spread over the height.
    m_rowsLayout->addStretch(1);
    rowsScroll->setWidget(m_rowsHost);
    tl->addWidget(rowsScroll, 1);
    lay->addWidget(table);

    // The completed percentage.
    auto *pr = new QHBoxLayout;
    m_percentLabel = scheduleLabel(QStringLiteral("Work Order Percentage: "), 14, 600, Qt::black, body);
    pr->addWidget(m_percentLabel);
    m_percent = scheduleField(QStringLiteral("Work Order Percentage"), body);
    m_percent->setObjectName(QStringLiteral("percentField"));
    m_percent->setAlignment(Qt::AlignCenter);
    m_percent->setFixedWidth(190);
    m_percent->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ui::setInputFormatters(m_percent, {new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AnyDigits),
                                       new ui::Max100InputFormatter});
    pr->addWidget(m_percent);
    pr->addStretch(1);
    lay->addLayout(pr);
    // textChanged also fires when refresh sets the text, hence the test of m_updating; without it
    // a mere display of the state would be written back as an edit.
    connect(m_percent, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_updating || !m_screen)
            return;
        HomeProvider *home = m_screen->home();
        // The text is stored before the fraction, so that a refresh caused by the new fraction
        // finds the field equal to the state and leaves the cursor alone. Typing 25.5 stores that
        // text and the fraction 0.255.
        home->percentageController = text;
        // A text that does not read (empty, a lone point) leaves the fraction as it was.
        if (const std::optional<double> v = parseNumber(text))
            home->setWorkCompletePercentageValue(*v / 100.0);
    });

    m_slider = new QSlider(Qt::Horizontal, body);
    m_slider->setObjectName(QStringLiteral("percentSlider"));
    m_slider->setRange(0, kSliderSteps);
    // Black while the percentage may be extended, greys while it is locked.
    m_slider->setMinimumHeight(24);
    // The handle is round because its numbers agree: a groove of 4 pixels with a margin of -7
    // above and below gives a height of 18, the same as the width, and the radius is half of that.
    ui::setLook(m_slider, ui::Look(QStringLiteral("QSlider"))
                              .on(QStringLiteral("::groove:horizontal"),
                                  ui::Look().set(QStringLiteral("height"), ui::Look::pixels(4)).fill(ui::Role::SoftOutline).radius(2))
                              .on(QStringLiteral("::sub-page:horizontal"), ui::Look().fill(ui::Role::Primary).radius(2))
                              .on(QStringLiteral("::handle:horizontal"),
                                  ui::Look().fill(ui::Role::Primary).set(QStringLiteral("width"), ui::Look::pixels(18))
                                      .set(QStringLiteral("margin"), QStringLiteral("-7px 0")).radius(9))
                              .on(QStringLiteral("::groove:horizontal:disabled"), ui::Look().fill(ui::Role::Divider))
                              .on(QStringLiteral("::sub-page:horizontal:disabled"), ui::Look().fill(ui::Role::FaintInk))
                              .on(QStringLiteral("::handle:horizontal:disabled"), ui::Look().fill(ui::Role::FaintInk)));
    lay->addWidget(m_slider);
    // The slider goes the other way round from the text field: the fraction is worked out first
    // and the text made from it. Both are stored, since refresh reads the field from the text and
    // the slider from the fraction.
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) {
        if (m_updating || !m_screen)
            return;
        HomeProvider *home = m_screen->home();
        // The cast makes this a division of real numbers; with two integers each step below the
        // last would give 0.
        const double fraction = double(v) / kSliderSteps;
        home->percentageController = twoDecimals(fraction * 100.0);
        home->setWorkCompletePercentageValue(fraction);
    });

    m_extend = new QCheckBox(QStringLiteral("Would you like to extend the percentage"), body);
    m_extend->setObjectName(QStringLiteral("extendBox"));
    m_extend->setFont(scheduleFont(14, 500));
    lay->addWidget(m_extend);
    // The box holds no state of its own: it stores 1 or 0 in the provider, and refresh unlocks the
    // percentage field and the slider when it finds 1.
    connect(m_extend, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating && m_screen)
            m_screen->home()->updateCheckboxValue(on ? 1 : 0);
    });

    lay->addWidget(scheduleLabel(QStringLiteral("Remark"), 14, 600, Qt::black, body));
    m_remark = new QPlainTextEdit(body);
    m_remark->setObjectName(QStringLiteral("remarkField"));
    m_remark->setTabChangesFocus(true); // Tab goes on to the buttons
    m_remark->setPlaceholderText(QStringLiteral("Please Enter Remark"));
    m_remark->setFont(scheduleFont(14));
    m_remark->setFixedHeight(84);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).fill(ui::Role::Surface));
    lay->addWidget(m_remark);
    // This line is set by load and submit alone. refresh does not touch it, so the hint under the
    // remark outlives a change elsewhere in the drawer.
    m_remarkError = errorLine(body);
    m_remarkError->setObjectName(QStringLiteral("remarkError"));
    lay->addWidget(m_remarkError);

    // The work-order box.
    auto *wo = new ui::CardFrame(QStringLiteral("workOrderBox"),
                                 ui::CardFrame::Shape().filled(ui::Role::SoftTint).outlined(ui::Role::Outline), body);
    auto *wl = new QVBoxLayout(wo);
    wl->setContentsMargins(12, 10, 12, 10);
    wl->setSpacing(6);
    auto *wh = new QHBoxLayout;
    wh->addWidget(scheduleLabel(QStringLiteral("Assign Work Order"), 14, 700, Qt::black, wo), 1);
    // Both buttons are of use just while a work order is linked, so refresh shows and hides them
    // together.
    m_clear = whiteButton(QStringLiteral("Clear"), wo, 0, 30);
    m_view = blackButton(QStringLiteral("View WO"), wo, 0, 30);
    wh->addWidget(m_clear);
    wh->addWidget(m_view);
    wl->addLayout(wh);
    // The text is a label inside a tappable frame and not an input, so a work order can be picked
    // from the chooser but not typed.
    m_workOrderField = new WorkOrderField(wo, [this] { openWorkOrders(); });
    auto *fl = new QHBoxLayout(m_workOrderField);
    fl->setContentsMargins(4, 4, 4, 4);
    m_workOrderText = scheduleLabel(QString(), 14, 500, Qt::black, m_workOrderField);
    m_workOrderText->setObjectName(QStringLiteral("workOrderText"));
    m_workOrderText->setWordWrap(true);
    fl->addWidget(m_workOrderText, 1);
    auto *drop = new QLabel(m_workOrderField);
    drop->setPixmap(art::pixmap(art::Glyph::DropDown, 18));
    fl->addWidget(drop);
    wl->addWidget(m_workOrderField);
    m_company = scheduleLabel(QString(), 13, 400, Qt::black, wo);
    m_woType = scheduleLabel(QString(), 13, 400, Qt::black, wo);
    wl->addWidget(m_company);
    wl->addWidget(m_woType);
    lay->addWidget(wo);
    connect(m_clear, &QPushButton::clicked, this, &ActivityDrawer::clearWorkOrder);
    // The selection is tested again at the click, because the optional must hold a value before it
    // is dereferenced.
    connect(m_view, &QPushButton::clicked, this, [this] {
        if (m_screen && m_screen->home()->workOrderListSelected)
            m_screen->viewWorkOrder(*m_screen->home()->workOrderListSelected);
    });

    // The activity's remarks.
    lay->addWidget(scheduleLabel(QStringLiteral("Remarks :"), 14, 700, Qt::black, body));
    lay->addWidget(hLine(body, Qt::black));
    auto *remarks = new QScrollArea(body);
    remarks->setFixedHeight(120);
    remarks->setFrameShape(QFrame::NoFrame);
    remarks->setWidgetResizable(true);
    // The host stays for the drawer's lifetime, while refreshRemarks replaces what its layout
    // holds.
    m_remarksHost = new QWidget(remarks);
    m_remarksLayout = new QVBoxLayout(m_remarksHost);
    m_remarksLayout->setContentsMargins(0, 0, 0, 0);
    m_remarksLayout->setSpacing(4);
    remarks->setWidget(m_remarksHost);
    lay->addWidget(remarks);

    // Shows the error kept in the screen's state, which refresh copies here; a text set directly
    // on this label would be lost at the next refresh.
    m_error = errorLine(body);
    m_error->setObjectName(QStringLiteral("drawerError"));
    m_error->setWordWrap(true);
    lay->addWidget(m_error);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_close = whiteButton(QStringLiteral("Close"), body, 0, 44);
    m_submit = blackButton(QStringLiteral("Submit"), body, 0, 44);
    buttons->addWidget(m_close, 1);
    buttons->addWidget(m_submit, 1);
    lay->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_screen)
            m_screen->closeDrawer();
    });
    connect(m_submit, &QPushButton::clicked, this, &ActivityDrawer::submit);

    // Each provider may change on its own, so both lead to the same full refresh. With the drawer
    // as context the connections end when it is destroyed.
    connect(screen->home(), &HomeProvider::changed, this, &ActivityDrawer::refresh);
    connect(screen->fetch(), &FetchApiProvider::changed, this, &ActivityDrawer::refresh);
}

QString ActivityDrawer::title() const { return m_title->text(); }
QString ActivityDrawer::workOrderText() const { return m_workOrderText->text(); }
// Asks for the line's own hidden flag and not for isVisible, which would also be false while a
// parent is not shown.
QString ActivityDrawer::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

QStringList ActivityDrawer::remarkLines() const
{
    QStringList out;
    // The labels come in the order in which refreshRemarks made them: for each remark its text,
    // its time and its author. The text shown for an empty list counts as a line too, while the
    // separators are no labels and stay out.
    for (QLabel *l : m_remarksHost->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

// Starts the drawer on the activity now selected. Call it once the drawer is shown, since refresh
// returns at once for a hidden one and the fields would keep their old contents until the next
// change signal.
void ActivityDrawer::load()
{
    m_remark->clear();
    setError(m_remarkError, QString());
    // Siblings moved while another activity was edited must not be sent with this one.
    if (m_screen)
        m_screen->updatedPmsListTemp.clear();
    // The rows come first, because refresh fills the rows that exist and makes none.
    buildRows();
    refresh();
}

// A row's title: one line to begin with, growing to four as the text wraps
// at the field's width, then scrolling.
namespace {
// The field sets its own fixed height from its wrapped text, so it has to measure again when the
// text changes and when the width does, and at no other time.
class RowTitleField : public QPlainTextEdit {
public:
    explicit RowTitleField(QWidget *parent) : QPlainTextEdit(parent)
    {
        connect(document(), &QTextDocument::contentsChanged, this, &RowTitleField::fit);
    }

    // The lines the text takes at the field's present width, as the field
    // lays it out, and their height.
    std::pair<int, qreal> wrappedLines() const
    {
        int lines = 0;
        qreal height = 0;
        // Adds up the blocks' own heights, because the document size of a plain text edit gives
        // its height in lines and not in pixels. The line count is read after the height, as the
        // layout call is what makes it current.
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            height += document()->documentLayout()->blockBoundingRect(b).height(); // lays the block out
            // An empty paragraph still takes a line on the screen, so each block counts as one at
            // least.
            lines += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
        }
        return {qMax(1, lines), height};
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QPlainTextEdit::resizeEvent(e);
        // fit changes the height, which brings another resize event; the test of the width keeps
        // that from calling fit over and over.
        if (e->size().width() != e->oldSize().width())
            fit();
    }

private:
    void fit()
    {
        const auto [lines, textHeight] = wrappedLines();
        const int shown = std::clamp(lines, 1, ActivityDrawer::titleMaxLines);
        // What lies around the text: the frame, the padding and the document's margin.
        const int around = height() - viewport()->height() + 2 * int(document()->documentMargin());
        // Takes the mean line height times the lines shown. With a limit of 4, a text of 6 lines
        // and 102 pixels gives 102 * 4 / 6 = 68, to which the surroundings and 2 spare pixels are
        // added.
        const int h = qCeil(textHeight * shown / lines) + around + 2;
        // Up to the limit the bar is switched off, since one that appeared would narrow the text,
        // wrap it anew and change the count just measured.
        setVerticalScrollBarPolicy(lines > ActivityDrawer::titleMaxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // The lower bound of 40 pixels keeps an empty or one-line title from shrinking below the
        // height of a usable field.
        setFixedHeight(std::max(40, h));
    }
};
} // namespace

static QPlainTextEdit *titleField(QWidget *parent)
{
    auto *t = new RowTitleField(parent);
    t->setObjectName(QStringLiteral("rowTitle"));
    t->setPlaceholderText(QStringLiteral("Title"));
    t->setFont(scheduleFont(14));
    // Otherwise Tab would put a tab character into the title instead of moving on to the days.
    t->setTabChangesFocus(true);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setLook(t, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(0, 4)
                       .fill(ui::Role::Surface).ink(ui::Role::Ink).on(QStringLiteral(":focus"), ui::Look().border(1.5, ui::Role::Primary)));
    return t;
}

// Makes one line of widgets for each entry of the array, in its order. The handlers keep the index
// k and look the entry up anew each time, because a reference would dangle once the array is
// replaced or grows.
void ActivityDrawer::buildRows()
{
    // The line owns the widgets of its row, so they go with it. The deletion waits for the event
    // loop, which matters when the rebuild is started from a signal of one of these widgets.
    for (const RowWidgets &r : m_rows)
        r.line->deleteLater();
    m_rows.clear();
    if (!m_screen || !m_screen->fetch()->singleDimensionArray)
        return;
    const QList<DupliacateDataPms> &rows = *m_screen->fetch()->singleDimensionArray;
    for (int k = 0; k < rows.size(); ++k) {
        const DupliacateDataPms &row = rows.at(k);
        RowWidgets w;
        w.line = new QWidget(m_rowsHost);
        w.line->setObjectName(QStringLiteral("drawerRow"));
        auto *l = new QHBoxLayout(w.line);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        l->addWidget(new RowDot(activityColour(row.pmsColorCode), w.line));
        w.title = titleField(w.line);
        w.title->setPlainText(row.pmsCategoryName.value_or(QString()));
        l->addWidget(w.title, 1);
        w.days = scheduleField(QStringLiteral("Days"), w.line);
        w.days->setAlignment(Qt::AlignCenter);
        w.days->setFixedWidth(54);
        // The function reads the array at each keystroke, so the limit follows dates changed since
        // the row was made. The line edit does not own its validator; the field as parent is what
        // frees it with the row.
        w.days->setValidator(new DaysValidator(
            [this, k]() -> qint64 {
                if (!m_screen || !m_screen->fetch()->singleDimensionArray)
                    return -1;
                return longestDays(*m_screen->fetch()->singleDimensionArray, k);
            },
            w.days));
        w.days->setText(initialDaysText(row));
        l->addWidget(w.days);
        w.start = new TapLineEdit(QStringLiteral("Start Date"), w.line);
        w.start->setFixedWidth(128);
        l->addWidget(w.start);
        w.end = new TapLineEdit(QStringLiteral("End Date"), w.line);
        w.end->setFixedWidth(128);
        w.end->setAlignment(Qt::AlignCenter);
        l->addWidget(w.end);
        // The last item is the stretch, so the new line goes just before it and the rows keep the
        // array's order.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, w.line);

        // Connected after the first text is set, so filling the field does not count as an edit.
        // The name goes straight into the array without a notification, and no refresh disturbs
        // the typing.
        connect(w.title, &QPlainTextEdit::textChanged, this, [this, k, t = w.title] {
            if (m_screen && m_screen->fetch()->singleDimensionArray && k < m_screen->fetch()->singleDimensionArray->size())
                (*m_screen->fetch()->singleDimensionArray)[k].pmsCategoryName = t->toPlainText();
        });
        // textEdited fires for the user's input alone; with textChanged the numbers set by
        // refreshRow would come back as edits.
        connect(w.days, &QLineEdit::textEdited, this, [this, k](const QString &text) { daysEdited(k, text); });
        connect(w.start, &TapLineEdit::tapped, this, [this, k] {
            FetchApiProvider *f = m_screen ? m_screen->fetch() : nullptr;
            if (!f || !f->singleDimensionArray || k >= f->singleDimensionArray->size())
                return;
            const DupliacateDataPms &r = f->singleDimensionArray->at(k);
            // The dates passed along are the row's end, or today when it has none, and the
            // parent's start, or the "no start" date when there is none.
            m_screen->home()->selectStartDateDrawer(this, f, k, r.pmsEndDate.value_or(QDate::currentDate()),
                                                    r.parentStartDate.value_or(noStartDate()));
        });
        connect(w.end, &TapLineEdit::tapped, this, [this, k] {
            FetchApiProvider *f = m_screen ? m_screen->fetch() : nullptr;
            if (!f || !f->singleDimensionArray || k >= f->singleDimensionArray->size())
                return;
            const DupliacateDataPms &r = f->singleDimensionArray->at(k);
            // Here the first date is the "no end" date, and the second is the row's own start, or
            // today when it has none.
            m_screen->home()->selectEndDateDrawer(this, f, k, noEndDate(), r.pmsStartDate.value_or(QDate::currentDate()));
        });
        m_rows << w;
    }
}

// Brings one row's dates, frames and days up to date with the array. The caller has to make sure
// that the screen and the array exist, because both are dereferenced untested.
void ActivityDrawer::refreshRow(int k, bool keepDays)
{
    const QList<DupliacateDataPms> &rows = *m_screen->fetch()->singleDimensionArray;
    // The array can change its length before buildRows runs again, so the index is checked against
    // both lists.
    if (k >= rows.size() || k >= m_rows.size())
        return;
    const DupliacateDataPms &row = rows.at(k);
    const RowWidgets &w = m_rows.at(k);
    // A date counts as set only when it is present and not the special "no date" value; in the
    // other cases the box stays blank instead of showing that value.
    const bool startSet = row.pmsStartDate && *row.pmsStartDate != noStartDate();
    const bool endSet = row.pmsEndDate && *row.pmsEndDate != noEndDate();
    w.start->setText(startSet ? shownDate(*row.pmsStartDate) : QString());
    w.end->setText(endSet ? shownDate(*row.pmsEndDate) : QString());
    ui::setLook(w.start, dateBoxLook(startBoxRed(row)));
    ui::setLook(w.end, dateBoxLook(endBoxRed(row)));
    // The colour is also kept as a property, because it cannot be read back simply from the style
    // sheet; startFrameRed and endFrameRed rely on it.
    w.start->setProperty("red", startBoxRed(row));
    w.end->setProperty("red", endBoxRed(row));
    // A field that has the focus is left alone, so a refresh does not replace a half-typed number.
    // Otherwise the days come from the two dates when both are set, and from the stored total when
    // one is missing.
    if (!keepDays && !w.days->hasFocus())
        w.days->setText(startSet && endSet ? QString::number(wholeDays(*row.pmsStartDate, *row.pmsEndDate))
                                           : row.totalDays.value_or(QString()));
}

// Reports the frame as refreshRow last painted it and compares no dates anew; a row past the end
// counts as not red.
bool ActivityDrawer::startFrameRed(int row) const { return row < m_rows.size() && m_rows.at(row).start->property("red").toBool(); }
bool ActivityDrawer::endFrameRed(int row) const { return row < m_rows.size() && m_rows.at(row).end->property("red").toBool(); }

// Applies typed days to row k, collects the siblings that move with it, and then redraws the rows
// from the array.
void ActivityDrawer::daysEdited(int k, const QString &text)
{
    if (!m_screen || !m_screen->fetch()->singleDimensionArray)
        return;
    QList<DupliacateDataPms> &rows = *m_screen->fetch()->singleDimensionArray;
    const QList<PmsStructure> siblings = m_screen->fetch()->siblingItems.value_or(QList<PmsStructure>{});
    // Only its presence is used below: a value means that k lies within the array, so rows.at(k)
    // may be read.
    const std::optional<DupliacateDataPms> before = k < rows.size() ? std::optional(rows.at(k)) : std::nullopt;
    const QList<MovedSibling> moved = applyDays(rows, k, text, siblings, QDate::currentDate());
    // The list of moved siblings is replaced whenever the days of a row with a start change.
    bool ok = false;
    // An empty text or "0" leaves the earlier list of moved siblings in place, while "12" on a row
    // with a start replaces it, even by an empty one.
    if (before && text.toLongLong(&ok) > 0 && ok && rows.at(k).pmsStartDate)
        m_screen->updatedPmsListTemp = moved;
    // The other rows may depend on this one, so all are redrawn; the days text of row k itself is
    // kept, as the user is still typing it.
    for (int j = 0; j < m_rows.size(); ++j)
        refreshRow(j, j == k);
}

// Copies the whole state into the widgets and may run at any time and repeatedly. A hidden drawer
// is skipped, so nothing is drawn for an activity that is not open.
void ActivityDrawer::refresh()
{
    if (!m_screen || isHidden())
        return;
    HomeProvider *home = m_screen->home();
    // The setters below make the fields emit their change signals. Without this flag the slider,
    // for one, would write its rounded step back over the percentage that was typed.
    m_updating = true;
    m_title->setText(home->selectedName.value_or(QString()));
    if (m_screen->fetch()->singleDimensionArray)
        for (int k = 0; k < m_rows.size(); ++k)
            refreshRow(k, false);
    // setText moves the cursor to the end, so it is called only for a text that differs; the user
    // can then type in the middle of the number.
    if (m_percent->text() != home->percentageController)
        m_percent->setText(home->percentageController);
    const bool editable = home->checkboxValue == 1;
    m_percent->setReadOnly(!editable);
    m_slider->setEnabled(editable);
    // Clamped first, so a fraction of 1.3 gives the last step, 10000. Rounding keeps a product
    // that falls just short of a whole step from dropping to the one below.
    m_slider->setValue(int(std::lround(std::clamp(home->workCompletePercentage, 0.0, 1.0) * kSliderSteps)));
    m_extend->setChecked(home->checkboxValue == 1);
    const bool linked = home->workOrderListSelected.has_value();
    QPalette lp = m_percentLabel->palette();
    lp.setColor(QPalette::WindowText, linked ? ui::Theme::color(ui::Role::MutedInk) : QColor(Qt::black));
    m_percentLabel->setPalette(lp);
    m_clear->setVisible(linked);
    m_view->setVisible(linked);
    // The prompt is an ordinary label text, so workOrderText returns it too while no work order is
    // chosen.
    m_workOrderText->setText(home->workOrderController.isEmpty() ? QStringLiteral("Select Work Order") : home->workOrderController);
    QPalette wp = m_workOrderText->palette();
    wp.setColor(QPalette::WindowText, home->workOrderController.isEmpty() ? ui::Theme::color(ui::Role::FaintInk) : QColor(Qt::black));
    m_workOrderText->setPalette(wp);
    const auto &wo = home->workOrderListSelected;
    m_company->setVisible(wo && wo->mst_company_name);
    m_company->setText(wo && wo->mst_company_name ? QStringLiteral("Company Name - ") + *wo->mst_company_name : QString());
    m_woType->setVisible(wo && wo->company_type);
    m_woType->setText(wo && wo->company_type ? QStringLiteral("WO Type - ") + wo->skill_type.value_or(QString()) : QString());
    // The message lives in the screen, so it survives each refresh until submit clears the flag or
    // another part of the screen does.
    setError(m_error, m_screen->showDrawerError ? m_screen->drawerErrorText : QString());
    refreshRemarks();
    m_updating = false;
}

// Builds the list anew at each refresh. The layout is emptied before the first return, so with no
// activity selected the former one's remarks do not stay behind.
void ActivityDrawer::refreshRemarks()
{
    ui::clearLayout(m_remarksLayout);
    const auto &item = m_screen->home()->selectedItem;
    if (!item)
        return;
    if (item->remark_list.isEmpty()) {
        QLabel *none = scheduleLabel(QStringLiteral("No Remark Found"), 14, 500, ui::Theme::color(ui::Role::MutedInk), m_remarksHost);
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(110);
        m_remarksLayout->addWidget(none);
        return;
    }
    for (int i = 0; i < item->remark_list.size(); ++i) {
        const RemarkList &r = item->remark_list.at(i);
        // The separator goes before each remark but the first, so three remarks get two lines and
        // none follows the last.
        if (i)
            m_remarksLayout->addWidget(hLine(m_remarksHost, ui::Theme::color(ui::Role::SoftOutline)));
        QLabel *text = scheduleLabel(r.trans_pms_remark.value_or(QString()), 14, 600, Qt::black, m_remarksHost);
        text->setWordWrap(true);
        m_remarksLayout->addWidget(text);
        auto *line = new QHBoxLayout;
        // A remark whose time cannot be read shows the moment of this refresh in its place.
        const QDateTime at = r.createdAt().isValid() ? r.createdAt() : QDateTime::currentDateTime();
        line->addWidget(scheduleLabel(at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), 12, 400, ui::Theme::color(ui::Role::SecondaryInk), m_remarksHost));
        line->addStretch(1);
        line->addWidget(scheduleLabel(QStringLiteral("-by ") + r.user_name.value_or(QString()), 12, 400, ui::Theme::color(ui::Role::SecondaryInk),
                                      m_remarksHost));
        m_remarksLayout->addLayout(line);
    }
    // Takes up the spare height, so that a few remarks stand at the top and do not spread over the
    // area.
    m_remarksLayout->addStretch(1);
}

void ActivityDrawer::openWorkOrders()
{
    if (!m_screen)
        return;
    // The fetch is started with an empty text before the chooser opens, so an earlier search does
    // not carry over into it.
    m_screen->fetchWorkOrders(QString());
    m_screen->selectWorkOrderModal();
}

void ActivityDrawer::clearWorkOrder()
{
    if (!m_screen)
        return;
    HomeProvider *home = m_screen->home();
    // The fields are set directly and the checkbox last, so that listeners find the whole change
    // done. The value 1 also unlocks the percentage, which starts again from 0 for an activity
    // without a work order.
    home->workOrderController.clear();
    home->workOrderListSelected.reset();
    home->workCompletePercentage = 0.0;
    home->percentageController = QStringLiteral("0");
    home->updateCheckboxValue(1); // one notification for the whole change
}

// Runs its checks from the cheapest on and sends only when they all pass. A click while an earlier
// request is under way is dropped by the busy test.
void ActivityDrawer::submit()
{
    if (!m_screen || isBusy(m_submit))
        return;
    HomeProvider *home = m_screen->home();
    FetchApiProvider *fetch = m_screen->fetch();
    // The remark is needed when another work order than the activity's own is linked.
    if (remarkRequired(home->workOrderListSelected, home->selectedItem.get()) && m_remark->toPlainText().isEmpty()) {
        setError(m_remarkError, QStringLiteral("(Remark Cannot Be Empty)"));
        return;
    }
    setError(m_remarkError, QString());
    // The former refusal goes before the new check, so an old message does not stand beside a
    // request that is being sent.
    m_screen->showDrawerError = false;
    m_screen->drawerErrorText.clear();
    // The result is the index of the first row that lacks something, and a negative number when
    // none does; a missing array skips the check.
    if (fetch->singleDimensionArray && firstIncompleteRow(*fetch->singleDimensionArray) >= 0) {
        m_screen->showDrawerError = true;
        m_screen->drawerErrorText = QStringLiteral("(Please Enter Necessary Details)");
        refresh();
        return;
    }
    refresh();
    const auto &item = home->selectedItem;
    // The answer may arrive after the drawer has been destroyed. The guarded pointer is then null
    // and the callback returns, where a captured this would dangle.
    QPointer<ActivityDrawer> self(this);
    fetch->updateExistingPmsApi(home->selectedEndDateDrawer, item ? item->id() : QString(),
                                item ? item->parent_id_fk.value_or(QString()) : QString(), m_screen->context().projectId,
                                m_remark->toPlainText(), home->selectedStartDateDrawer, m_screen->context().towerId,
                                QString::fromUtf8(movedSiblingsJson(m_screen->updatedPmsListTemp)),
                                // The drawer is opened again for the next activity: a new form each time.
                                ui::RoadOptions().button(m_submit).repeats(), [self](bool ok, const QString &message) {
                                    if (!self || !self->m_screen)
                                        return;
                                    // The button is released before the outcome is looked at,
                                    // because the drawer is used again after a success and has to
                                    // accept another try after a refusal.
                                    setBusy(self->m_submit, false);
                                    if (ok) {
                                        self->m_remark->clear();
                                        self->m_screen->closeDrawer();
                                        return;
                                    }
                                    // Refused: the drawer stays as it was, with the reason.
                                    self->m_screen->showDrawerError = true;
                                    // Flag and text must both be stored before refresh, which
                                    // reads them. The remark typed is not cleared on this path, so
                                    // it need not be entered again.
                                    self->m_screen->drawerErrorText = message;
                                    self->refresh();
                                });
    // Stays set until the answer's callback takes it back, and isBusy at the top of submit reads
    // it.
    setBusy(m_submit, true);
}

// Accepting the override makes Qt deliver the key as an ordinary press instead of trying it as a
// shortcut; keyPressEvent then closes the drawer.
bool ActivityDrawer::event(QEvent *e)
{
    // Escape belongs to the open drawer, before any shortcut of the page.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Cancel)) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

// Clicks the Close button instead of closing directly, so the key takes the same path as the mouse
// and has no effect while that button is disabled.
void ActivityDrawer::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Cancel) && m_close) {
        m_close->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace orvane::schedule
