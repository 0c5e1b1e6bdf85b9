/*
 * Builds the fields, buttons, labelled lines, bottom bar and pop-up dialog of the purchase screens
 * on top of the shared ui kit. PickerField is a read-only line edit that turns clicks and keys
 * into one tapped signal, leaving the choice to whoever listens. PurchaseDialog translates its
 * Options into card options, fills the card's body from top to bottom, and passes each button
 * press to the caller's handler, whose answer decides whether the card closes. Its text lives in
 * either m_line or m_box, never both, so text, setText and open test the two in turn.
 */
#include "modules/purchase/PurchaseWidgets.h"

#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
QFont purchaseFont(int px, int weight = 400)
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// Focus thickens the border to 2 for a field that takes typing. The more specific read-only rule
// keeps it at 1, so a PickerField does not look editable when it has the focus.
ui::Look fieldLook()
{
    return ui::Look(QStringLiteral("QLineEdit")).fill(ui::Role::Surface).border(1, ui::Role::Outline).radius(5).padding(0, 10)
        .on(QStringLiteral(":focus"), ui::Look().border(2, ui::Role::Primary))
        .on(QStringLiteral("[readOnly=\"true\"]:focus"), ui::Look().border(1, ui::Role::Outline));
}

} // namespace

// ---- fields and buttons --------------------------------------------------------

ui::Look remarkBoxLook(int padding)
{
    return ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(padding).fill(ui::Role::Surface)
        .on(QStringLiteral(":focus"), ui::Look().border(2, ui::Role::Primary));
}

PickerField::PickerField(const QString &hint, bool dropDown, QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setPlaceholderText(hint);
    setFixedHeight(44);
    setFont(purchaseFont(15));
    setCursor(Qt::PointingHandCursor);
    ui::setLook(this, fieldLook());
    // Tab can reach the field but a click does not focus it. The keyboard route matters because
    // keyPressEvent is the only way to open the choice without a mouse.
    setFocusPolicy(Qt::TabFocus);
    if (dropDown) {
        auto *mark = addAction(ui::icon(QStringLiteral("chevron-down"), Qt::black), QLineEdit::TrailingPosition);
        // The icon is a small button of its own inside the line edit and takes its own clicks, so
        // mouseReleaseEvent does not see them. Without this connection a click on the arrow would
        // do nothing.
        connect(mark, &QAction::triggered, this, &PickerField::tapped);
    }
}

void PickerField::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    // Releasing outside the field calls the tap off, as with a button.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT tapped();
}

void PickerField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        Q_EMIT tapped();
        // The key ends here and is not handed to QLineEdit. Other keys, Tab among them, still get
        // their usual handling.
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QLineEdit *formField(const QString &hint, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    f->setFixedHeight(44);
    f->setFont(purchaseFont(15));
    ui::setLook(f, fieldLook());
    return f;
}

QLineEdit *greyField(const QString &hint, QWidget *parent)
{
    auto *f = formField(hint, parent);
    f->setReadOnly(true);
    // Neither Tab nor a click gives it the focus, so the keyboard passes over a value that is only
    // shown.
    f->setFocusPolicy(Qt::NoFocus);
    ui::setLook(f, ui::Look(QStringLiteral("QLineEdit")).fill(ui::Role::ReadOnlyFill).ink(ui::Role::ReadOnlyInk).border(1, ui::Role::ReadOnlyOutline).radius(5).padding(0, 10));
    return f;
}

QPushButton *framedButton(const QString &text, QWidget *parent)
{
    return new ui::OutlinedButton(text, parent, {},
                                  ui::ButtonShape()
                                      .tall(40)
                                      .plainWidth()
                                      .corners(6)
                                      .pad(0, 14)
                                      .text(14, ui::Theme::Weight::Bold)
                                      .inked(ui::Role::Ink)
                                      .outlined(ui::Role::Primary, 1.5)
                                      .hover(ui::Role::Tint)
                                      .whenDisabled(std::nullopt, ui::Role::FaintInk, ui::Role::SoftOutline));
}

// The line becomes the parent of the controls and so owns them; the pointers in the list must not
// be null. Line edits, PickerField included, and text boxes share the spare width, while buttons
// and other widgets get no stretch. Equal label widths make the controls of stacked lines start at
// the same x.
QWidget *formLine(const QString &label, const QList<QWidget *> &controls, QWidget *parent, int labelWidth)
{
    auto *line = new QWidget(parent);
    auto *lay = new QHBoxLayout(line);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(10);
    ui::AppText::Style ls;
    ls.fontSize = 15;
    ls.weight = 600;
    auto *text = new ui::AppText(label, ls, line);
    text->setFixedWidth(labelWidth);
    lay->addWidget(text);
    for (QWidget *c : controls) {
        c->setParent(line);
        const bool stretches = qobject_cast<QLineEdit *>(c) != nullptr || qobject_cast<QPlainTextEdit *>(c) != nullptr;
        lay->addWidget(c, stretches ? 1 : 0);
    }
    return line;
}

QWidget *blackBottomBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent, int height)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The selector names the bar itself, so this fill does not apply to the buttons inside it.
    ui::setLook(bar, ui::Look(QStringLiteral("#bottomBar")).fill(ui::Role::Primary));
    bar->setFixedHeight(height);
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    // The one-pixel gap lets the bar's own fill show between neighbouring buttons.
    lay->setSpacing(1);
    for (const QString &c : captions) {
        auto *b = new ui::PrimaryButton(c, bar, {},
                                        ui::ButtonShape()
                                            .tall(height)
                                            .plainWidth()
                                            .corners(0)
                                            .pad(0, 0)
                                            .text(16, ui::Theme::Weight::SemiBold)
                                            .hover(ui::Role::PrimaryHover)
                                            .whenDisabled(ui::Role::ActionDisabled, ui::Role::OnActionDisabled));
        lay->addWidget(b, 1);
        // Buttons are appended in caption order after whatever the list already holds. The list
        // may be null when the caller does not need them.
        if (buttons)
            buttons->append(b);
    }
    return bar;
}

// ---- the dialog ------------------------------------------------------------------

namespace {

ui::CardDialog::Options purchaseCardOptions(const PurchaseDialog::Options &options)
{
    ui::CardDialog::Options o;
    o.title = options.title;
    o.titleHeight = 48;
    o.width = options.width;
    o.margins = QMargins(0, options.title.isEmpty() ? 10 : 0, 0, 20);
    o.spacing = 14;
    o.bodyMargins = QMargins(24, 0, 24, 0);
    o.bodySpacing = 12;
    o.buttonMargins = QMargins(24, 4, 24, 0);
    o.buttonSpacing = 12;
    o.buttonHeight = 40;
    o.closeOnOutsideTap = options.closeOnOutsideTap;
    o.standAloneSize = QSize(900, 600);
    o.objectName = QStringLiteral("PurchaseDialog");
    // Must come after the general values, as it replaces some of them: the bar reaches the card's
    // edges, so the side and bottom margins drop to 0 and the buttons grow from 40 to 48.
    if (options.fullWidthBar) {
        o.margins = QMargins(0, options.title.isEmpty() ? 10 : 0, 0, 0);
        o.buttonsFill = true;
        o.buttonMargins = QMargins(0, 4, 0, 0);
        o.buttonSpacing = 0;
        o.buttonHeight = 48;
    }
    return o;
}

} // namespace

PurchaseDialog::PurchaseDialog(QWidget *context, const Options &options, OnButton onButton)
    : ui::CardDialog(context, purchaseCardOptions(options)), m_message(options.message), m_onButton(std::move(onButton))
{
    QVBoxLayout *inner = body();
    QWidget *host = bodyWidget();
    if (!options.message.isEmpty()) {
        auto *text = ui::plainLabel(options.message, host);
        text->setObjectName(QStringLiteral("dialogMessage"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(purchaseFont(16));
        inner->addWidget(text);
    }
    if (options.content) {
        // The dialog's body takes over the caller's widget, which is then destroyed along with it.
        options.content->setParent(host);
        inner->addWidget(options.content);
    }
    if (!options.fieldLabel.isEmpty()) {
        auto *label = ui::plainLabel(options.fieldLabel, host);
        label->setFont(purchaseFont(15, 600));
        inner->addWidget(label);
    }
    // One line makes a line edit, more make a text box, and 0 makes no field, in which case text()
    // returns an empty string.
    if (options.fieldLines == 1) {
        m_line = formField(options.hint, host);
        m_line->setObjectName(QStringLiteral("dialogField"));
        m_line->setText(options.text);
        connect(m_line, &QLineEdit::textEdited, this, &PurchaseDialog::textEdited);
        inner->addWidget(m_line);
    } else if (options.fieldLines > 1) {
        m_box = new QPlainTextEdit(host);
        m_box->setObjectName(QStringLiteral("dialogBox"));
        m_box->setPlaceholderText(options.hint);
        m_box->setPlainText(options.text);
        m_box->setTabChangesFocus(true);
        m_box->setFont(purchaseFont(15));
        // The height follows the font: with a line spacing of 20 and 4 lines it is 4 x 20 + 16 =
        // 96. Longer text scrolls inside the box.
        m_box->setFixedHeight(QFontMetrics(m_box->font()).lineSpacing() * options.fieldLines + 16);
        ui::setLook(m_box, remarkBoxLook(3));
        // QPlainTextEdit has no signal for typing alone, so this also fires when setText changes
        // the box, while the line edit's textEdited reports only the user's edits. Connecting
        // after the first text is set keeps that text from being reported.
        connect(m_box, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT textEdited(m_box->toPlainText()); });
        inner->addWidget(m_box);
    }
    for (const QString &caption : options.buttons) {
        // Without a handler every button closes the dialog. A handler that returns false keeps it
        // open, for instance to let the user correct the text. The caption is captured by value
        // because the handler runs long after the loop has ended.
        addButton(caption, [this, caption] {
            if (!m_onButton || m_onButton(this, caption))
                finish();
        });
    }
}

PurchaseDialog *PurchaseDialog::open(QWidget *context, const Options &options, OnButton onButton)
{
    auto *d = new PurchaseDialog(context, options, std::move(onButton));
    d->present();
    if (d->m_line)
        d->m_line->setFocus();
    else if (d->m_box)
        d->m_box->setFocus();
    return d;
}

PurchaseDialog *PurchaseDialog::message(QWidget *context, const QString &title, const QString &message,
                                        std::function<void()> onClose)
{
    Options o;
    o.title = title;
    o.message = message;
    o.buttons = {QStringLiteral("CLOSE")};
    // The handler only agrees to close; onClose is kept apart in m_onDismiss and runs from
    // closing(), not from the button.
    PurchaseDialog *d = open(context, o, [](PurchaseDialog *, const QString &) { return true; });
    d->m_onDismiss = std::move(onClose);
    return d;
}

QString PurchaseDialog::text() const
{
    if (m_line)
        return m_line->text();
    if (m_box)
        return m_box->toPlainText();
    return QString();
}

void PurchaseDialog::setText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
    else if (m_box)
        m_box->setPlainText(text);
}

void PurchaseDialog::closing()
{
    if (m_onDismiss) {
        // Moved into a local first, so the callable stays alive while it runs even if it destroys
        // this dialog or gives it a new m_onDismiss.
        auto f = std::move(m_onDismiss);
        f();
    }
}

} // namespace orvane::purchase
