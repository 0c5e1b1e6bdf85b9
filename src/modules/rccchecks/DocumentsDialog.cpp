/*
 * Shows a record's files as clickable tiles on a white card, over a dimmed layer as large as the
 * parent window. show() opens the dialog without blocking, and the dialog deletes itself when
 * closed, so the pointer it returns is valid only until then. A click on a tile hides the dialog
 * and opens the file; the viewer's callback opens the dialog again.
 */
#include "DocumentsDialog.h"

#include "ChecklistRules.h"
#include "RemoteImage.h"
#include "ScreenParts.h"
#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::rccchecks {

static const QString kDocumentFolder = QStringLiteral("images/slab-check-document");

// Reacts to the press, not the release. Accepting the event keeps it from travelling on to the
// parent widgets.
void ClickFrame::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        Q_EMIT clicked();
        e->accept();
        return;
    }
    QFrame::mousePressEvent(e);
}

DocumentsDialog *DocumentsDialog::show(QWidget *context, const QList<SlabCheckDocument> &documents)
{
    auto *d = new DocumentsDialog(context, documents);
    d->open();
    return d;
}

DocumentsDialog::DocumentsDialog(QWidget *context, const QList<SlabCheckDocument> &documents)
    : QDialog(context ? context->window() : nullptr)
{
    setObjectName(QStringLiteral("DocumentsDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // Both are top-level windows with geometry in screen coordinates, so it can be taken over as
    // it is. Covering the whole window also lets mousePressEvent() receive the presses beside the
    // card.
    if (QWidget *w = parentWidget())
        setGeometry(w->geometry());
    else
        resize(800, 600);
    setStyleSheet(QStringLiteral("#DocumentsDialog{background:rgba(0,0,0,110);}"));

    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("documentsCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#documentsCard{background:#fff;}"));
    auto *lay = new QVBoxLayout(m_card);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto *title = new QLabel(QStringLiteral("View Documents"), m_card);
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(44);
    title->setStyleSheet(QStringLiteral("background:#000;color:#fff;font-size:17px;font-weight:600;"));
    lay->addWidget(title);

    auto *scroll = new QScrollArea(m_card);
    // The 32 px are the grid's left and right margins of 16 each, which leaves 400 px for the
    // tiles.
    scroll->setFixedSize(400 + 32, 320);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *area = new QWidget(scroll);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(24);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Two tiles need 140 + 24 + 140 = 304 px; a third would need 468 and not fit.
    const int columns = 2; // 140 px tiles, 24 px apart, in 400 px
    for (int i = 0; i < documents.size(); ++i) {
        const QString name = documents.at(i).document_name.value_or(QString());
        const QUrl url = Settings::instance().mediaUrl(kDocumentFolder, name);
        const bool isPdf = fileExtension(name) == QLatin1String("pdf");

        auto *tile = new ClickFrame(area);
        tile->setObjectName(QStringLiteral("documentTile"));
        tile->setFixedWidth(140);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(QStringLiteral("#documentTile{border:1px solid #bdbdbd;border-radius:8px;background:#fff;}"));
        tile->setProperty("documentName", name);
        tile->setProperty("isPdf", isPdf);
        auto *tl = new QVBoxLayout(tile);
        tl->setContentsMargins(8, 8, 8, 8);
        tl->setSpacing(6);
        if (isPdf) {
            auto *pic = new QLabel(tile);
            pic->setFixedSize(100, 100);
            pic->setPixmap(Pictures::pdf(100));
            tl->addWidget(pic, 0, Qt::AlignHCenter);
        } else {
            auto *pic = new RemoteImage(url, QSize(100, 100), tile);
            // Lets a press on the picture reach the tile beneath, which is what emits clicked().
            pic->setAttribute(Qt::WA_TransparentForMouseEvents);
            tl->addWidget(pic, 0, Qt::AlignHCenter);
        }
        auto *label = new ui::AppText(name, 14, tile);
        tl->addWidget(label);
        // Name, address and kind are captured by value, because the click comes long after the
        // constructor's locals are gone.
        connect(tile, &ClickFrame::clicked, this, [this, name, url, isPdf] {
            // The viewer is a page under this dialog's window: step aside while
            // it shows, and come back when it closes.
            QPointer<DocumentsDialog> self(this);
            // The dialog may be destroyed while the viewer is open, for instance together with its
            // parent window; the guarded pointer then makes the callback do nothing.
            auto back = [self](const QVariant &) {
                if (self)
                    self->open();
            };
            // Must be hide() and not close(): closing would delete the dialog through
            // WA_DeleteOnClose, and there would be nothing to come back to.
            hide();
            if (isPdf)
                ui::DocumentOpener::openPdf(name, url, back);
            else
                ui::DocumentOpener::openImage(name, url, back);
        });
        // Fills row by row: tile 3 goes to row 1, column 1.
        grid->addWidget(tile, i / columns, i % columns);
        m_tiles.append(tile);
    }
    // The area needs its layout before it is handed over, or the scroll area would not show it.
    scroll->setWidget(area);
    lay->addWidget(scroll);

    auto *okay = new QPushButton(QStringLiteral("OKAY"), m_card);
    okay->setCursor(Qt::PointingHandCursor);
    okay->setFixedHeight(44);
    okay->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;font-size:16px;font-weight:600;}"));
    connect(okay, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(okay);
    outer->addWidget(m_card);
}

// Presses on the card that no child accepts arrive here as well, hence the test against the card's
// rectangle. Both that rectangle and the event's position are in the dialog's coordinates.
void DocumentsDialog::mousePressEvent(QMouseEvent *e)
{
    if (!m_card->geometry().contains(e->position().toPoint()))
        close();
}

} // namespace orvane::rccchecks
