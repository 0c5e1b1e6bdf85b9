/*
 * Builds a scrolling form of text rows and tick boxes and runs its submit step. Each text row is
 * filed under its caption in two maps, one for the field and one for its error label, and the
 * later steps reach both through that caption. Ticks are turned at once into short codes kept in
 * m_sizeCode and m_featureCodes. A tap on the bottom band goes to requestAccess, which logs the
 * features, runs validate and, when that passes, shows the loading figure and starts m_wait. When
 * the timer ends, a dialog appears, and its callback takes the page off the navigator.
 */
#include "RequestAccessForm.h"

#include "Widgets.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/kit/Kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSigninUi)

namespace orvane::signin {

using ui::AppText;

namespace {
// These captions are shown to the user and are also the keys of m_fields and m_errors, so a lookup
// must use the same text that built the row.
const QString fullName = QStringLiteral("Full Name");
const QString mobileNo = QStringLiteral("Mobile No.");
const QString emailId = QStringLiteral("Email Id");
const QString companyName = QStringLiteral("Comany Name");
const QString companyAddress = QStringLiteral("Company Address");
const QString completedProjects = QStringLiteral("Completed Projects");
const QString ongoingProjects = QStringLiteral("Ongoing Projects");

// Compares the "caption" property and not the box's text, because the text went through
// plainCaption and may differ where a caption holds "&". An unknown caption gives nullptr.
QCheckBox *findBox(const QList<QCheckBox *> &boxes, const QString &caption)
{
    for (QCheckBox *b : boxes)
        if (b->property("caption").toString() == caption)
            return b;
    return nullptr;
}
} // namespace

// The list is made once and lives as long as the program, so the returned reference stays valid.
// Its order is also the order of m_sizeBoxes, which the constructor relies on when it pairs boxes
// with codes by index.
const QList<RequestAccessForm::Choice> &RequestAccessForm::companySizes()
{
    static const QList<Choice> sizes = {
        {QStringLiteral("1-11"), QStringLiteral("1")},
        {QStringLiteral("12-50"), QStringLiteral("2")},
        {QStringLiteral("51-200"), QStringLiteral("3")},
        {QStringLiteral("200+"), QStringLiteral("4")},
    };
    return sizes;
}

// The codes do not follow the order on screen: the first caption has code 9 and the second has 8.
// A code must therefore be read from the entry and not worked out from its position.
const QList<RequestAccessForm::Choice> &RequestAccessForm::features()
{
    static const QList<Choice> list = {
        {QStringLiteral("Generate Work Orders"), QStringLiteral("9")},
        {QStringLiteral("Generate Purchase Orders"), QStringLiteral("8")},
        {QStringLiteral("Manage Sales Inventory"), QStringLiteral("10")},
        {QStringLiteral("Order Tracking Management"), QStringLiteral("13")},
        {QStringLiteral("Inventory Management"), QStringLiteral("11")},
        {QStringLiteral("Accounting & Invoicing"), QStringLiteral("12")},
        {QStringLiteral("Project Analysis Management"), QStringLiteral("14")},
    };
    return list;
}

std::optional<QString> RequestAccessForm::checkName(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter ") + fullName;
    return std::nullopt;
}

std::optional<QString> RequestAccessForm::checkMobile(const QString &text)
{
    // Empty text is caught before the pattern so that it gets its own message. The field's
    // validator lets a shorter number stand while the user types, so the length is settled here:
    // "12345" gets the 10-digit message.
    if (text.isEmpty())
        return QStringLiteral("Please enter mobile number");
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    if (!tenDigits.match(text).hasMatch())
        return QStringLiteral("Enter a valid 10-digit number");
    return std::nullopt;
}

std::optional<QString> RequestAccessForm::checkEmail(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter email");
    // Only the beginning is tested: name, @, domain, a dot, something after it.
    static const QRegularExpression start(QStringLiteral("^[^@]+@[^@]+\\.[^@]+"));
    if (!start.match(text).hasMatch())
        return QStringLiteral("Enter valid email");
    return std::nullopt;
}

// The caption of a row, level with the middle of the field beside it.
static QWidget *captionBox(const QString &caption, int width, int height, QWidget *parent)
{
    auto *t = new AppText(caption, 16, parent);
    t->setFixedSize(width, height);
    return t;
}

// Builds one row and files its field and error label under the caption. A second row with the same
// caption would replace the first in both maps, so captions must differ.
QWidget *RequestAccessForm::textRow(const QString &caption, const QString &question, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(12);
    lay->addWidget(captionBox(caption, 220, 48, row), 0, Qt::AlignTop | Qt::AlignLeft);
    auto *col = new QVBoxLayout;
    col->setSpacing(4);
    auto *edit = new QLineEdit(row);
    edit->setObjectName(QStringLiteral("requestField"));
    edit->setPlaceholderText(question);
    edit->setMinimumHeight(48);
    ui::setLook(edit, ui::Look(QStringLiteral("QLineEdit"))
                          .fill(ui::Role::Surface)
                          .border(1, ui::Role::Primary)
                          .radius(4)
                          .padding(0, 12)
                          .font(ui::Theme::Size::Field)
                          .ink(ui::Role::Ink)
                          .on(QStringLiteral(":focus"), ui::Look().border(2, ui::Role::Primary)));
    col->addWidget(edit);
    auto *error = ui::plainLabel(QString(), row);
    error->setObjectName(QStringLiteral("fieldError"));
    ui::setLook(error, ui::Look().ink(ui::Role::DeepDanger).font(ui::Theme::Size::Caption));
    error->hide();
    col->addWidget(error);
    lay->addLayout(col, 1);
    // Any edit hides the old message until the next validate. The label is the connection's
    // context, so the connection ends with the label that the lambda uses.
    connect(edit, &QLineEdit::textChanged, error, [error] { error->hide(); });
    m_fields.insert(caption, edit);
    m_errors.insert(caption, error);
    return row;
}

RequestAccessForm::RequestAccessForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RequestAccessForm"));
    auto *lay = whitePage(this);
    auto *bar = new BlackAppBar(QStringLiteral("REGISTER AS A DEVELOPER"), true, 18, this);
    connect(bar, &BlackAppBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("requestContent"));
    ui::setLook(content, ui::Look(QStringLiteral("#requestContent")).fill(ui::Role::Surface));
    auto *form = new QVBoxLayout(content);
    form->setContentsMargins(40, 24, 40, 24);
    form->setSpacing(16);

    form->addWidget(textRow(fullName, QStringLiteral("What's your name?"), content));
    form->addWidget(textRow(mobileNo, QStringLiteral("What's your mobile number?"), content));
    form->addWidget(textRow(emailId, QStringLiteral("What's your email address?"), content));
    form->addWidget(textRow(companyName, QStringLiteral("What's your company name?"), content));
    form->addWidget(textRow(companyAddress, QStringLiteral("What's your company address?"), content));

    const ui::Look checkLook = ui::Look(QStringLiteral("QCheckBox"))
                                   .font(ui::Theme::Size::Field)
                                   .ink(ui::Role::Ink)
                                   .set(QStringLiteral("spacing"), ui::Look::pixels(10));
    // Appends the new boxes to the given list in the order of the choices, so box i belongs to
    // choice i. It captures local variables by reference and must not outlive the constructor.
    const auto choiceRow = [&](const QString &caption, const QList<Choice> &choices, QList<QCheckBox *> &boxes) {
        auto *row = new QWidget(content);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(12);
        rl->addWidget(captionBox(caption, 200, 22, row), 0, Qt::AlignTop | Qt::AlignLeft);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(10);
        for (int i = 0; i < choices.size(); ++i) {
            // "&" would otherwise mark a shortcut letter instead of showing.
            auto *box = new QCheckBox(ui::plainCaption(choices[i].caption), row);
            box->setProperty("caption", choices[i].caption);
            ui::setLook(box, checkLook);
            box->setCursor(Qt::PointingHandCursor);
            // Two boxes to a grid row, filled from left to right. The seventh feature has i = 6
            // and lands in row 3, column 0.
            grid->addWidget(box, i / 2, i % 2);
            boxes << box;
        }
        rl->addLayout(grid, 1);
        form->addWidget(row);
    };
    choiceRow(QStringLiteral("Company Size"), companySizes(), m_sizeBoxes);
    for (int i = 0; i < m_sizeBoxes.size(); ++i) {
        QCheckBox *box = m_sizeBoxes[i];
        const QString code = companySizes()[i].code;
        // The signal must be clicked and not toggled. setChecked(false) on the other boxes emits
        // toggled, and a handler on that signal would run for the box being unticked and blank the
        // code just stored.
        connect(box, &QCheckBox::clicked, this, [this, box, code](bool ticked) {
            // One size at most: ticking one unticks the others, unticking leaves none.
            m_sizeCode = ticked ? code : QString();
            for (QCheckBox *other : std::as_const(m_sizeBoxes))
                if (other != box)
                    other->setChecked(false);
        });
    }

    form->addWidget(textRow(completedProjects, QStringLiteral("Number of completed Projects?"), content));
    form->addWidget(textRow(ongoingProjects, QStringLiteral("Number of ongoing Projects?"), content));

    choiceRow(QStringLiteral("Features Interested In"), features(), m_featureBoxes);
    for (int i = 0; i < m_featureBoxes.size(); ++i) {
        const QString code = features()[i].code;
        connect(m_featureBoxes[i], &QCheckBox::toggled, this, [this, code](bool ticked) {
            // Removing the code first keeps it in the list at most once and puts a box ticked
            // again at the end. Ticking 9 and 8, then unticking and ticking 9, leaves 8, 9.
            m_featureCodes.removeAll(code);
            if (ticked)
                m_featureCodes << code;
        });
    }
    form->addStretch();
    scroll->setWidget(content);
    lay->addWidget(scroll, 1);

    // The band across the bottom: filled, square, 44 high.
    auto *band = new ui::PrimaryButton(QStringLiteral("REQUEST ACCESS"), this, {},
                                       ui::ButtonShape().tall(44).corners(0).pad(0, 0).text(ui::Theme::Size::Title));
    band->setObjectName(QStringLiteral("requestAccessBand"));
    connect(band, &QPushButton::clicked, this, [this] { requestAccess(); });
    lay->addWidget(band);

    // Single shot, so one accepted request brings one dialog. The loading figure is hidden before
    // the dialog opens, and the page is popped from the dialog's callback, not straight from the
    // timeout.
    m_wait.setSingleShot(true);
    m_wait.setInterval(waitMs);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        m_loading.hide();
        ui::PlainDialog::show(this,
                              QStringLiteral("Thank You! \nYou will be notified in the next 48 hrs on your contact information."),
                              [this] { ui::Navigator::instance().popPage(this); });
    });

    // Only digits, at most ten; the two counts take digits only.
    m_fields[mobileNo]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    // This is a hint for input methods such as on-screen keyboards. It does not restrict the text,
    // which is left to checkEmail.
    m_fields[emailId]->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The pattern also accepts empty text, and validate does not look at these two fields, so both
    // counts may be left blank.
    for (const QString &count : {completedProjects, ongoingProjects})
        m_fields[count]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

QString RequestAccessForm::errorOf(const QString &caption) const
{
    QLabel *l = m_errors.value(caption);
    // isVisibleTo asks whether the label would show if the form did, so the answer also holds
    // before the form is on screen. An unknown caption or a hidden message gives an empty string.
    return l && l->isVisibleTo(this) ? l->text() : QString();
}

QCheckBox *RequestAccessForm::sizeBox(const QString &caption) const { return findBox(m_sizeBoxes, caption); }
QCheckBox *RequestAccessForm::featureBox(const QString &caption) const { return findBox(m_featureBoxes, caption); }

bool RequestAccessForm::validate()
{
    bool ok = true;
    const auto check = [&](const QString &caption, std::optional<QString> (*rule)(const QString &)) {
        // The caption must have been registered by textRow, as the pointers from both maps are
        // used without a test.
        const std::optional<QString> err = rule(m_fields[caption]->text());
        m_errors[caption]->setText(err.value_or(QString()));
        m_errors[caption]->setVisible(err.has_value());
        // The rule has already run by this point, so an earlier failure does not skip the later
        // fields and all their messages appear together.
        ok = ok && !err;
    };
    check(fullName, &checkName);
    check(mobileNo, &checkMobile);
    check(emailId, &checkEmail);
    return ok;
}

void RequestAccessForm::requestAccess()
{
    // Logged before the checks, so a tap that fails validation also leaves this line. With the
    // codes 9 and 8 it ends in "[9, 8]".
    qCInfo(lcSigninUi).noquote() << "Selected Feature Values: [" + m_featureCodes.join(QStringLiteral(", ")) + "]";
    if (!validate())
        return;
    // The guard is kept in a member because a local one would end with this function, before the
    // wait is over.
    m_loading = ui::LoadingGuard(this);
    m_wait.start();
}

} // namespace orvane::signin
