/*
 * Builds the report form's pop-up cards: a contractor picker, a single text field and a one-button
 * notice. All three sit on a shared frame that gives them a content area of fixed size and buttons
 * of fixed width. The static open and show functions create a dialog, present it and return its
 * pointer at once, so results arrive later through callbacks. The picker writes straight into the
 * caller's report as the user works, while the other two only report back. Closing buttons call
 * finish() before the caller's callback, so the callback runs after the dialog has been told to
 * close.
 */
#include "DprDialogs.h"

#include "DprReport.h"
#include "DprWidgets.h"
#include "ui/Marks.h"
#include "ui/PlainText.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::dpr {

// ---- the dialog frame ----------------------------------------------------------

namespace {

// Runs while the base class is being constructed, so it is a free function that needs only its
// arguments and no dialog member.
ui::CardDialog::Options dprCardOptions(const QString &title, bool closeOnOutsideTap)
{
    ui::CardDialog::Options o;
    o.title = title;
    o.titleSize = 16;
    o.radius = 8;
    // Without a title the card gets its own space, 20 above and 4 below; with one the card margins
    // are zero and only the body and button margins inset the content.
    o.margins = title.isEmpty() ? QMargins(0, 20, 0, 4) : QMargins();
    o.spacing = 12;
    o.bodyMargins = QMargins(16, 0, 16, 0);
    o.buttonMargins = QMargins(16, 0, 16, 16);
    o.buttonSpacing = 16;
    o.closeOnOutsideTap = closeOnOutsideTap;
    o.objectName = QStringLiteral("DprDialog");
    return o;
}

} // namespace

// The content widget is created here, before any derived constructor body runs, so those bodies
// can put their layouts on content() straight away.
DprDialog::DprDialog(QWidget *context, const QString &title, QSize contentSize, bool closeOnOutsideTap)
    : ui::CardDialog(context, dprCardOptions(title, closeOnOutsideTap))
{
    m_content = new QWidget(bodyWidget());
    m_content->setFixedSize(contentSize);
    body()->addWidget(m_content);
}

QPushButton *DprDialog::addButton(const QString &caption, std::function<void()> action, int width)
{
    QPushButton *b = ui::CardDialog::addButton(caption, std::move(action));
    b->setFixedWidth(width);
    return b;
}

// ---- the contractor picker --------------------------------------------------------

namespace {

// The placeholder disappears once something is typed, so the same text is also set as the
// accessible name. The corner radius of 20 is half the fixed height of 40, which gives fully
// rounded ends.
QLineEdit *searchBox(const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(text);
    e->setAccessibleName(text);
    e->setFixedHeight(40);
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    e->setFont(f);
    e->addAction(ui::icon(QStringLiteral("search"), ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::LeadingPosition);
    ui::setLook(e, ui::Look(QStringLiteral("QLineEdit"))
                       .fill(ui::Role::Surface)
                       .border(1, ui::Role::Outline)
                       .radius(20)
                       .padding(0, 12)
                       .on(QStringLiteral(":focus"), ui::Look().borderColor(ui::Role::Primary)));
    return e;
}

} // namespace

ContractorPicker *ContractorPicker::open(QWidget *context, DprReport &report, std::function<void()> onClose)
{
    auto *d = new ContractorPicker(context, report, std::move(onClose));
    d->present();
    return d;
}

// The report is held by reference, not copied, so it must outlive the dialog. Taps outside do not
// close the card, which leaves the two buttons below, and they write the summary. The search box,
// gap and list take 40 + 10 + 340 = 390 of the 404 content height, and the stretch takes the rest.
ContractorPicker::ContractorPicker(QWidget *context, DprReport &report, std::function<void()> onClose)
    : DprDialog(context, QStringLiteral("SELECT CONTRACTOR"), QSize(500, 404), false), m_report(report),
      m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("ContractorPicker"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(10);
    m_search = searchBox(QStringLiteral("Search by Name"), content());
    lay->addWidget(m_search);
    auto *scroll = new QScrollArea(content());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(340);
    auto *host = new QWidget(scroll);
    m_rows = new QVBoxLayout(host);
    m_rows->setContentsMargins(0, 0, 8, 0);
    m_rows->setSpacing(0);
    // The stretch stays behind the rows and keeps a short list at the top; rebuild() inserts from
    // index 0, ahead of it.
    m_rows->addStretch(1);
    scroll->setWidget(host);
    lay->addWidget(scroll);
    lay->addStretch(1);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_report.contractorSearch = t;
        rebuild();
    });

    // "CLOSE" and "ADD" do the same: the summary, then the dialog closes.
    const auto done = [this] {
        m_report.contractorText = m_report.contractorSummary();
        // The callback is moved to a local and the member cleared before finish(), so the call
        // below no longer depends on the dialog's members and a second press finds nothing to run.
        auto onClose = std::move(m_onClose);
        m_onClose = nullptr;
        finish();
        if (onClose)
            onClose();
    };
    addButton(QStringLiteral("CLOSE"), done);
    addButton(QStringLiteral("ADD"), done);
    rebuild();
}

// Takes an index into the report's list, not a position among the visible rows. Gives null when
// the index is out of range or the search hides that contractor. Each rebuild makes new fields, so
// fetch the pointer again after a tap or a search change.
QLineEdit *ContractorPicker::countField(int index) const
{
    return index >= 0 && index < m_counts.size() ? m_counts.at(index) : nullptr;
}

// The rows are made afresh after the toggle because the tick mark and the enabled state of the
// count field are set only when a row is built.
void ContractorPicker::tapContractor(int index)
{
    m_report.toggleContractor(index);
    rebuild();
}

// Recreates the visible rows from the report, which holds the ticks and counts, so filtering a
// contractor out loses neither. With four contractors and a search that matches only the third,
// m_shown becomes {2} and m_counts {null, null, field, null}.
void ContractorPicker::rebuild()
{
    ui::clearLayout(m_rows, 1);
    m_shown.clear();
    m_counts = QList<QLineEdit *>(m_report.contrctorList.size(), nullptr);
    const QString needle = m_search->text().toLower();
    QWidget *host = m_rows->parentWidget();
    int at = 0;
    for (int i = 0; i < m_report.contrctorList.size(); ++i) {
        const ContrctorList &c = m_report.contrctorList.at(i);
        // Matching ignores case and accepts the text anywhere in the name. A contractor without a
        // name counts as empty text, so it is listed only while the search is empty.
        if (!needle.isEmpty() && !c.company_name.value_or(QString()).toLower().contains(needle))
            continue;
        m_shown.append(i);
        auto *row = new ui::TapFrame(host);
        row->setObjectName(QStringLiteral("contractorRow"));
        row->setProperty("contractor", i);
        auto *rl = new QVBoxLayout(row);
        rl->setContentsMargins(4, 8, 4, 8);
        rl->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->addWidget(label(c.company_name.value_or(QString()), 16, row, 500), 1);
        top->addWidget(ui::markLabel(c.isSelected ? ui::Mark::Check : ui::Mark::Circle, 22, row));
        rl->addLayout(top);
        auto *bottom = new QHBoxLayout;
        bottom->setSpacing(10);
        bottom->addWidget(label(QStringLiteral("No of Labour :"), 14, row, 400, ui::Theme::color(ui::Role::DarkInk)));
        auto *count = new QLineEdit(c.count, row);
        count->setObjectName(QStringLiteral("labourCount"));
        count->setPlaceholderText(QStringLiteral("Enter No of Labour"));
        count->setFixedSize(100, 32);
        count->setEnabled(c.isSelected);
        ui::setLook(count, ui::Look(QStringLiteral("QLineEdit"))
                               .noBorder()
                               .border(QStringLiteral("bottom"), 1, ui::Role::Outline)
                               .clear()
                               .on(QStringLiteral(":disabled"), ui::Look().ink(ui::Role::FaintInk)));
        // Typing updates the report without a rebuild, so the field being edited is not replaced
        // under the cursor. The lambda keeps the index rather than the reference c, and checks it
        // in case the list has become shorter.
        connect(count, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            if (i < m_report.contrctorList.size())
                m_report.contrctorList[i].count = text;
        });
        bottom->addWidget(count);
        bottom->addStretch(1);
        rl->addLayout(bottom);
        m_counts[i] = count;
        row->setOnTap([this, i] { tapContractor(i); });
        // Each contractor takes two layout slots, its row and the line under it, so the second
        // visible one starts at slot 2.
        m_rows->insertWidget(at++, row);
        m_rows->insertWidget(at++, rule(host, Qt::black));
    }
}

// ---- one text field ------------------------------------------------------------

FieldDialog *FieldDialog::open(QWidget *context, const Options &options, std::function<void(const QString &)> onText,
                               std::function<void(const QString &)> onSubmit)
{
    auto *d = new FieldDialog(context, options, std::move(onText), std::move(onSubmit));
    d->present();
    d->m_field->setFocus();
    return d;
}

// The options are copied into m_options because the buttons use the check long after the caller's
// reference may have gone.
FieldDialog::FieldDialog(QWidget *context, const Options &options, std::function<void(const QString &)> onText,
                         std::function<void(const QString &)> onSubmit)
    : DprDialog(context, options.title, options.contentSize, options.closeOnOutsideTap), m_options(options)
{
    setObjectName(QStringLiteral("FieldDialog"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 8, 0, 0);
    lay->setSpacing(6);
    m_field = new QLineEdit(options.text, content());
    m_field->setPlaceholderText(options.hint);
    m_field->setFixedHeight(45);
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    m_field->setFont(f);
    if (!options.searchIcon.isEmpty())
        m_field->addAction(ui::icon(options.searchIcon, ui::Theme::color(ui::Role::SecondaryInk)), QLineEdit::LeadingPosition);
    ui::setLook(m_field, ui::Look(QStringLiteral("QLineEdit"))
                             .fill(ui::Role::Surface)
                             .border(1, ui::Role::Outline)
                             .radius(ui::Theme::Metric::FieldRadius)
                             .padding(0, 10)
                             .on(QStringLiteral(":focus"), ui::Look().borderColor(ui::Role::Primary)));
    lay->addWidget(m_field);
    m_error = ui::plainLabel(QString(), content());
    ui::setLook(m_error, ui::Look().ink(ui::Role::Danger));
    m_error->setFont(f);
    m_error->hide();
    lay->addWidget(m_error);
    lay->addStretch(1);
    // Connected after the field got its starting text, so onText is not called for that text, only
    // for later changes, including those made by code.
    if (onText)
        connect(m_field, &QLineEdit::textChanged, this, [onText](const QString &t) { onText(t); });

    for (const QString &caption : options.buttons) {
        // Only the caption equal to submitCaption gets the check and onSubmit; every other button
        // just closes. If no caption matches, the dialog has no way to submit.
        if (caption == options.submitCaption) {
            addButton(caption, [this, onSubmit] {
                const QString text = m_field->text();
                if (m_options.check) {
                    // A returned value means the text was rejected and is the message to show; an
                    // empty optional lets it pass. Without a check, any text passes, even an empty
                    // one.
                    if (const auto why = m_options.check(text)) {
                        m_error->setText(*why);
                        m_error->show();
                        return; // the dialog stays open
                    }
                }
                // The text was copied out of the field beforehand, so onSubmit needs nothing from
                // the dialog once it closes.
                finish();
                if (onSubmit)
                    onSubmit(text);
            });
        } else {
            addButton(caption, [this] { finish(); });
        }
    }
}

// isVisible() also depends on the parents, so this is empty while the dialog itself is not on
// screen, even if a message has been set.
QString FieldDialog::errorText() const { return m_error->isVisible() ? m_error->text() : QString(); }

// ---- a notice ------------------------------------------------------------------

NoticeDialog *NoticeDialog::show(QWidget *context, const QString &message, const QString &button,
                                 std::function<void()> onButton)
{
    auto *d = new NoticeDialog(context, message, button, std::move(onButton));
    d->present();
    return d;
}

// Passes an empty title, so the frame uses its untitled margins and the message itself is the
// heading. The text wraps inside a fixed 400 by 60 area, which limits how long a message can be.
NoticeDialog::NoticeDialog(QWidget *context, const QString &message, const QString &button,
                           std::function<void()> onButton)
    : DprDialog(context, QString(), QSize(400, 60), false), m_message(message)
{
    setObjectName(QStringLiteral("NoticeDialog"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    ui::AppText::Style s;
    s.fontSize = 17;
    s.weight = 700;
    s.align = Qt::AlignCenter;
    s.wrap = true;
    lay->addWidget(new ui::AppText(message, s, content()));
    addButton(button, [this, onButton = std::move(onButton)] {
        finish();
        if (onButton)
            onButton();
    });
}

} // namespace orvane::dpr
