#include "ui/kit/Kit.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace orvane::ui {

QString appFontFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"DejaVu Sans", "Liberation Sans", "Noto Sans"})
            if (families.contains(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        return QFont().family();
    }();
    return family;
}

static QFont textFont(qreal px, int weight, bool underline)
{
    QFont f(appFontFamily());
    f.setPixelSize(qMax(1, qRound(px))); // pixels: the system text scale does not apply
    f.setWeight(QFont::Weight(weight));
    f.setUnderline(underline);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

AppText::AppText(const QString &text, qreal fontSize, QWidget *parent) : QLabel(parent)
{
    m_style.fontSize = fontSize;
    m_text = text;
    refresh();
}

AppText::AppText(const QString &text, const Style &style, QWidget *parent) : QLabel(parent), m_text(text), m_style(style)
{
    refresh();
}

void AppText::setText(const QString &text)
{
    m_text = text;
    refresh();
}

void AppText::setStyle(const Style &style)
{
    m_style = style;
    refresh();
}

QSize AppText::minimumSizeHint() const
{
    if (m_style.wrap)
        return QLabel::minimumSizeHint();
    return {0, QLabel::minimumSizeHint().height()};
}

void AppText::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    if (!m_style.wrap)
        refresh();
}

void AppText::refresh()
{
    setFont(textFont(m_style.fontSize, m_style.weight, m_style.underline));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_style.color);
    setPalette(pal);
    setAlignment(m_style.align);
    setWordWrap(m_style.wrap);
    setToolTip(QString());
    if (m_style.wrap || width() <= 0) {
        QLabel::setText(m_text);
        return;
    }
    const QString elided = fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    QLabel::setText(elided);
    if (elided != m_text)
        setToolTip(m_text);
}

SimpleButton::SimpleButton(const QString &text, QWidget *parent, std::function<void()> onTap) : QPushButton(text, parent)
{
    setObjectName(QStringLiteral("SimpleButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(50);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(textFont(17, 400, false));
    setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;border-radius:8px;}"
                                 "QPushButton:disabled{background:#555;color:#ddd;}"));
    if (onTap)
        connect(this, &QPushButton::clicked, this, [onTap] { onTap(); });
}

BorderButton::BorderButton(const QString &text, QWidget *parent, std::function<void()> onTap, const QColor &fill)
    : QPushButton(text, parent)
{
    setObjectName(QStringLiteral("BorderButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(50);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(textFont(17, 700, false));
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:#000;border:1px solid #000;border-radius:8px;}")
                      .arg(fill.name()));
    if (onTap)
        connect(this, &QPushButton::clicked, this, [onTap] { onTap(); });
}

FloatTextInputField::FloatTextInputField(const QString &label, const QString &hint, QWidget *parent)
    : QLineEdit(parent), m_label(label), m_hint(hint)
{
    setObjectName(QStringLiteral("FloatTextInputField"));
    setFont(textFont(16, 400, false));
    setMinimumHeight(48);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("QLineEdit{background:#fff;border:0.8px solid #9e9e9e;border-radius:5px;padding:0 12px;color:#000;}"
                                 "QLineEdit:focus{border:1.5px solid #000;}"));
    updateHint();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_error)
            m_error->hide();
    });
}

void FloatTextInputField::updateHint() { setPlaceholderText(m_focusChanged && !m_hint.isEmpty() ? m_hint : m_label); }

void FloatTextInputField::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    m_focusChanged = true;
    updateHint();
}

void FloatTextInputField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::OtherFocusReason || m_focusChanged) {
        m_focusChanged = true;
        updateHint();
    }
}

void FloatTextInputField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        clearFocus();
        m_focusChanged = false;
        updateHint();
        if (m_next)
            m_next->setFocus(Qt::TabFocusReason);
        Q_EMIT returnPressed();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

std::optional<QString> FloatTextInputField::validate()
{
    std::optional<QString> err;
    if (m_validator)
        err = m_validator(text());
    if (m_error) {
        m_error->setText(err.value_or(QString()));
        m_error->setVisible(err.has_value());
    }
    return err;
}

QWidget *rowThreeText(const QString &title, const QString &value, const RowThreeTextOptions &o, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("rowThreeText"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 4, 0, 4);
    lay->setSpacing(10);
    auto *t = new AppText(title, 16, row);
    t->setFixedWidth(300);
    lay->addWidget(t);
    auto *dash = new AppText(QStringLiteral("\u2013"), AppText::Style{16, QColor(0, 0, 0, 138)}, row);
    lay->addWidget(dash);
    AppText::Style vs;
    vs.fontSize = 16;
    vs.color = o.titleValueColor;
    auto *v = new AppText(value, vs, row);
    v->setObjectName(QStringLiteral("rowValue"));
    lay->addWidget(v, 1);
    if (!o.titleSubValue.isEmpty()) {
        AppText::Style ss;
        ss.fontSize = 16;
        ss.color = o.titleSubValueColor;
        lay->addWidget(new AppText(o.titleSubValue, ss, row));
    }
    if (!o.buttonText.isEmpty()) {
        auto *b = new QPushButton(o.buttonText, row);
        b->setFont(textFont(16, 400, false));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(o.isActionButtonBlack
                             ? QStringLiteral("QPushButton{background:#000;color:#fff;border:1px solid #000;border-radius:6px;padding:4px 14px;}")
                             : QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #000;border-radius:6px;padding:4px 14px;}"
                                              "QPushButton:disabled{color:#999;border-color:#999;}"));
        b->setEnabled(bool(o.onTapButton));
        if (o.onTapButton) {
            auto tap = o.onTapButton;
            QObject::connect(b, &QPushButton::clicked, b, [tap] { tap(); });
        }
        lay->addWidget(b);
    }
    return row;
}

QWidget *cardTitleIcon(const QList<QWidget *> &controls, const QString &title, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    AppText::Style s;
    s.fontSize = 20;
    s.weight = 700;
    lay->addWidget(new AppText(title, s, row), 1);
    for (QWidget *c : controls) {
        c->setParent(row);
        lay->addWidget(c);
    }
    return row;
}

Card::Card(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Card"));
    setStyleSheet(QStringLiteral("#Card{background:#fff;border:1px solid #e3e3e3;border-radius:10px;}"));
}

PageHeader::PageHeader(const QString &title, bool showBack, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageHeader"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 10, 16, 10);
    m_row->setSpacing(12);
    if (showBack) {
        m_back = new QPushButton(QStringLiteral("\u2190"), this);
        m_back->setObjectName(QStringLiteral("backButton"));
        m_back->setAccessibleName(QStringLiteral("Back"));
        m_back->setCursor(Qt::PointingHandCursor);
        m_back->setFixedSize(36, 36);
        m_back->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:22px;background:transparent;color:#000;}"));
        connect(m_back, &QPushButton::clicked, this, &PageHeader::backClicked);
        m_row->addWidget(m_back);
    }
    AppText::Style s;
    s.fontSize = 20;
    s.weight = 700;
    m_title = new AppText(title, s, this);
    m_row->addWidget(m_title, 1);
}

void PageHeader::setTitle(const QString &title) { m_title->setText(title); }
void PageHeader::addAction(QWidget *w)
{
    w->setParent(this);
    m_row->addWidget(w);
}

} // namespace orvane::ui
