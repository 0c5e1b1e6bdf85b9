/*
 * Builds the small widgets the RCC screens share and the style sheet rules that dress them. The
 * builders mostly set object names, sizes and layout, while styleRccScreen() supplies looks that
 * match widgets by those names. It is meant for a screen's root widget, so renaming an object here
 * or in a screen breaks the link to its look.
 */
#include "modules/rcc/RccWidgets.h"

#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"


namespace orvane::rcc {

QPushButton *blackButton(const QString &text, QWidget *parent)
{
    auto *b = new ui::PrimaryButton(text, parent, {},
                                    ui::ButtonShape()
                                        .tall(0)
                                        .plainWidth()
                                        .corners(6)
                                        .pad(7, 16)
                                        .text(ui::Theme::Size::Body, ui::Theme::Weight::Bold)
                                        .whenDisabled(ui::Role::PrimaryDisabledSoft, ui::Role::OnPrimary));
    b->setObjectName(QStringLiteral("rccBlack"));
    return b;
}

QLabel *markLabel(art::Mark mark, int size, QWidget *parent, const QColor &tint)
{
    auto *l = new QLabel(parent);
    l->setPixmap(art::markPixmap(mark, size, tint));
    // Fixed to the size of the mark, so a layout cannot stretch the label.
    l->setFixedSize(size, size);
    return l;
}

void styleRccScreen(QWidget *root, const QList<ui::Look> &more)
{
    // Quoted because a font family name may contain spaces.
    const QString family = QLatin1Char('\'') + ui::appFontFamily() + QLatin1Char('\'');
    const QString fields = QStringLiteral("QLineEdit#reportedToField,QPlainTextEdit#remarksField");
    QList<ui::Look> looks{
        ui::CardFrame::look(QStringLiteral("slabCard"), ui::CardFrame::Shape()),
        ui::Look(QStringLiteral("#slabCard[expanded=\"true\"]")).fill(ui::Role::OpenedSlabCard),
        ui::Look(fields)
            .fill(ui::Role::Surface)
            .border(1, ui::Role::Outline)
            .radius(ui::Theme::Metric::FieldRadius)
            .padding(6, 10)
            .set(QStringLiteral("font-family"), family)
            .font(ui::Theme::Size::Body)
            .ink(ui::Role::Ink),
        ui::Look(QStringLiteral("QLineEdit#reportedToField")).set(QStringLiteral("min-height"), QStringLiteral("28px")),
        ui::Look(QStringLiteral("QLineEdit#reportedToField:focus,QPlainTextEdit#remarksField:focus"))
            .border(2, ui::Role::Primary),
    };
    // Appended last, so a screen's own rules follow the shared ones in the list.
    looks += more;
    ui::dressStructureCards(root, looks);
}

QWidget *retryPanel(QWidget *parent, QLabel **text, std::function<void()> retry)
{
    auto *panel = new QWidget(parent);
    auto *fl = new QVBoxLayout(panel);
    fl->addStretch(1);
    QLabel *reason = ui::cardLabel(QString(), 15, 500, Qt::black, panel);
    reason->setAlignment(Qt::AlignCenter);
    reason->setWordWrap(true);
    fl->addWidget(reason);
    auto *button = blackButton(QStringLiteral("RETRY"), panel);
    // The click handler holds its own copy of retry and is tied to the panel, so it ends with it.
    QObject::connect(button, &QPushButton::clicked, panel, [retry] {
        // Calling an empty std::function would throw.
        if (retry)
            retry();
    });
    fl->addWidget(button, 0, Qt::AlignCenter);
    fl->addStretch(1);
    // A caller with no use for the label may pass null; otherwise it receives a pointer to a label
    // the panel owns.
    if (text)
        *text = reason;
    return panel;
}

} // namespace orvane::rcc
