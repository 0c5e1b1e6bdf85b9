/*
 * Shows a dialog that asks for a new unit name and hands a valid one to a callback. open() returns
 * at once, so the outcome arrives through OnAdd and not as a return value. add() runs errorFor()
 * on the text, then either shows the error and stays open or closes and calls back. Because
 * reject() does nothing, Escape and the window's close button leave the dialog open, and
 * cancelling has to go through done().
 */
#include "CustomUnitDialog.h"

#include "WoWidgets.h"
#include "ui/PlainText.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::workorders {

QString CustomUnitDialog::errorFor(const QString &name, const QStringList &existingUnits)
{
    if (name.isEmpty())
        return QStringLiteral("(Custom Unit Cannot Be Empty)");
    const QString lower = name.toLower();
    // Both sides are lowered, so "Bag" is refused when the grade has "bag".
    for (const QString &u : existingUnits)
        if (u.toLower() == lower)
            return QStringLiteral("(Unit Already Exist)");
    return QString();
}

// The dialog deletes itself once closed, so the returned pointer must not be used after that; hold
// it in a QPointer if it is kept.
CustomUnitDialog *CustomUnitDialog::open(QWidget *context, const QStringList &existingUnits, OnAdd onAdd)
{
    // The top-level window becomes the parent, which QDialog::open() blocks while the dialog
    // shows. A null context gives a dialog without a parent.
    QWidget *window = context ? context->window() : nullptr;
    auto *d = new CustomUnitDialog(window, existingUnits, std::move(onAdd));
    // The qualified name is needed because the static open() hides the base class's slot of that
    // name.
    d->QDialog::open();
    d->m_field->setFocus();
    return d;
}

CustomUnitDialog::CustomUnitDialog(QWidget *window, const QStringList &existingUnits, OnAdd onAdd)
    : QDialog(window), m_units(existingUnits), m_onAdd(std::move(onAdd))
{
    setObjectName(QStringLiteral("CustomUnitDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add Custom Unit"));
    ui::setLook(this, ui::Look(QStringLiteral("#CustomUnitDialog")).fill(ui::Role::Card));
    setFixedWidth(420);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 20, 24, 20);
    lay->setSpacing(10);
    ui::AppText::Style ts;
    ts.fontSize = 18;
    ts.weight = 700;
    lay->addWidget(new ui::AppText(QStringLiteral("Add Custom Unit"), ts, this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("customUnitField"));
    m_field->setPlaceholderText(QStringLiteral("Enter custom unit"));
    m_field->setMinimumHeight(40);
    ui::setLook(m_field, woFieldLook(QStringLiteral("QLineEdit"), 6)
                             .padding(6, 10)
                             .font(ui::Theme::Size::Medium)
                             .on(QStringLiteral(":focus"), woFocusLook()));
    lay->addWidget(m_field);
    m_error = ui::plainLabel(QString(), this);
    m_error->setObjectName(QStringLiteral("customUnitError"));
    ui::setLook(m_error, ui::Look().ink(ui::Role::Danger).font(ui::Theme::Size::Small));
    m_error->hide();
    lay->addWidget(m_error);
    // Any edit hides the old error, which described the previous text; the next add() checks
    // again.
    connect(m_field, &QLineEdit::textChanged, this, [this] { m_error->hide(); });
    connect(m_field, &QLineEdit::returnPressed, this, &CustomUnitDialog::add);
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Filled, rounded 6, as wide as the caption (at least the minimum size).
    const ui::ButtonShape shape =
        ui::ButtonShape().tall(0).corners(6).pad(0, 0).text(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold).hugging();
    auto *cancel = new ui::PrimaryButton(QStringLiteral("CANCEL"), this, {}, shape);
    auto *addButton = new ui::PrimaryButton(QStringLiteral("ADD UNIT"), this, {}, shape);
    for (QPushButton *b : {cancel, addButton}) {
        b->setMinimumSize(110, 38);
        row->addWidget(b);
    }
    // Calling reject() here would do nothing, as it is overridden empty.
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(addButton, &QPushButton::clicked, this, &CustomUnitDialog::add);
    lay->addLayout(row);
}

// A hidden label keeps its last text, hence the test. isHidden() is used because isVisible() is
// also false while the dialog itself is not shown.
QString CustomUnitDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

// Does what a click on the button with this caption does. True means the caption is known, not
// that the unit was added: "ADD UNIT" with an empty field still returns true.
bool CustomUnitDialog::press(const QString &caption)
{
    if (caption == QLatin1String("CANCEL")) {
        done(QDialog::Rejected);
        return true;
    }
    if (caption == QLatin1String("ADD UNIT")) {
        add();
        return true;
    }
    return false;
}

void CustomUnitDialog::add()
{
    const QString name = m_field->text();
    const QString error = errorFor(name, m_units);
    if (!error.isEmpty()) {
        m_error->setText(error);
        m_error->show();
        return;
    }
    // Closing schedules this dialog for deletion, so the callback is copied first, and after
    // done() only the locals onAdd and name are used.
    OnAdd onAdd = m_onAdd;
    done(QDialog::Accepted);
    if (onAdd)
        onAdd(name);
}

} // namespace orvane::workorders
