#include "modules/rcc/RccWidgets.h"

#include "ui/kit/Kit.h"


namespace orvane::rcc {

QPushButton *outlineButton(const QString &text, const QString &style, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(style);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QPushButton *blackButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("rccBlack"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *markLabel(art::Mark mark, int size, QWidget *parent, const QColor &tint)
{
    auto *l = new QLabel(parent);
    l->setPixmap(art::markPixmap(mark, size, tint));
    l->setFixedSize(size, size);
    return l;
}

QToolButton *markButton(art::Mark mark, int size, const QString &accessibleName, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("rccMark"));
    b->setIcon(art::markIcon(mark, size));
    b->setIconSize(QSize(size, size));
    b->setFixedSize(size + 6, size + 6);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    return b;
}

QToolButton *markButton(ui::Mark mark, int size, const QString &accessibleName, QWidget *parent)
{
    QToolButton *b = markButton(art::Mark::Arrow, size, accessibleName, parent);
    b->setIcon(ui::markIcon(mark));
    return b;
}

QLabel *textLabel(const QString &text, int px, int weight, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f(ui::appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    if (color != Qt::black) {
        // The screen's style sheet colours the usual tones by property, so a
        // long list holds no style sheet per label; other tones get their own.
        static const QStringList tones{QStringLiteral("#d32f2f"), QStringLiteral("#1e6fd9"), QStringLiteral("#9e9e9e"),
                                       QStringLiteral("#424242"), QStringLiteral("#757575"), QStringLiteral("#ffffff")};
        if (tones.contains(color.name()))
            l->setProperty("rccTone", color.name());
        else
            l->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    }
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QFrame *hLine(QWidget *parent, const QColor &color)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(1);
    f->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(color.name()));
    return f;
}

QString rccStyleSheet()
{
    const QString family = ui::appFontFamily();
    return QStringLiteral(
               "QPushButton#rccOutline,QPushButton#rccOutlineRed,QPushButton#rccOutlineGreen{background:#fff;"
               "border:1px solid #000;border-radius:6px;padding:5px 12px;font-family:'%1';font-size:13px;font-weight:600;color:#000;}"
               "QPushButton#rccOutlineRed{border-color:#d32f2f;color:#d32f2f;}"
               "QPushButton#rccOutlineGreen{border-color:#2e9e4f;color:#2e9e4f;}"
               "QPushButton#rccOutline:hover,QPushButton#rccOutlineRed:hover,QPushButton#rccOutlineGreen:hover{background:#f4f4f4;}"
               "QPushButton#rccBlack{background:#000;color:#fff;border:none;border-radius:6px;padding:7px 16px;"
               "font-family:'%1';font-size:14px;font-weight:700;}"
               "QPushButton#rccBlack:disabled{background:#777;}"
               "QToolButton#rccMark{border:none;background:transparent;}"
               "QLabel[rccTone=\"#d32f2f\"]{color:#d32f2f;}QLabel[rccTone=\"#1e6fd9\"]{color:#1e6fd9;}"
               "QLabel[rccTone=\"#9e9e9e\"]{color:#9e9e9e;}QLabel[rccTone=\"#424242\"]{color:#424242;}"
               "QLabel[rccTone=\"#757575\"]{color:#757575;}QLabel[rccTone=\"#ffffff\"]{color:#ffffff;}"
               "#slabCard{background:#fff;border:1px solid #e3e3e3;border-radius:10px;}"
               "#slabCard[expanded=\"true\"]{background:#eeeeee;}"
               "#drawingRow,#slabCheckRow{background:#fff;border:1px solid #e6e6e6;border-radius:6px;}"
               "#drawingRow:hover,#slabCheckRow:hover{border-color:#bdbdbd;}"
               "QLineEdit#reportedToField,QPlainTextEdit#remarksField{background:#fff;border:1px solid #9e9e9e;"
               "border-radius:5px;padding:6px 10px;font-family:'%1';font-size:14px;color:#000;}"
               "QLineEdit#reportedToField{min-height:28px;}"
               "QLineEdit#reportedToField:focus,QPlainTextEdit#remarksField:focus{border:2px solid #000;}")
        .arg(family);
}

QWidget *retryPanel(QWidget *parent, QLabel **text, std::function<void()> retry)
{
    auto *panel = new QWidget(parent);
    auto *fl = new QVBoxLayout(panel);
    fl->addStretch(1);
    QLabel *reason = textLabel(QString(), 15, 500, Qt::black, panel);
    reason->setAlignment(Qt::AlignCenter);
    reason->setWordWrap(true);
    fl->addWidget(reason);
    auto *button = blackButton(QStringLiteral("RETRY"), panel);
    QObject::connect(button, &QPushButton::clicked, panel, [retry] {
        if (retry)
            retry();
    });
    fl->addWidget(button, 0, Qt::AlignCenter);
    fl->addStretch(1);
    if (text)
        *text = reason;
    return panel;
}

} // namespace orvane::rcc
