/*
 * Shows picked files as a row of square tiles behind a "+" button. A click runs pick(), which
 * passes the name patterns to FilePicker; its callback gives each chosen path to addPath(), the
 * one place where m_paths grows and a tile is made.
 */
#pragma once

// Stand-in until the shared picked-files strip reaches this branch: the same
// interface, file names as plain tiles. Removed once ui/PickedFilesStrip.h is here.

#include "ui/Seams.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace orvane::ui {

class PickedFilesStrip : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
        int tileSide = 100;
        int maxFiles = 0;
        QString dialogCaption = QStringLiteral("Upload");
    };
    explicit PickedFilesStrip(const Options &options, QWidget *parent = nullptr) : QWidget(parent), m_options(options)
    {
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_add = new QPushButton(QStringLiteral("+"), this);
        m_add->setObjectName(QStringLiteral("addFile"));
        m_add->setFixedSize(options.tileSide, options.tileSide);
        connect(m_add, &QPushButton::clicked, this, &PickedFilesStrip::pick);
        m_layout->addWidget(m_add);
        // The stretch keeps the tiles to the left and must stay the last item, since addPath()
        // counts on it.
        m_layout->addStretch();
    }
    QStringList paths() const { return m_paths; }
    int count() const { return int(m_paths.size()); }
    void addPath(const QString &path)
    {
        // The path is taken as it comes: duplicates are kept and the extension is not checked, as
        // the patterns apply in the picker alone.
        m_paths.append(path);
        auto *tile = new QPushButton(QFileInfo(path).fileName(), this);
        tile->setObjectName(QStringLiteral("fileTile"));
        tile->setFixedSize(m_options.tileSide, m_options.tileSide);
        // Inserts just before the stretch: with "+" and the stretch the count is 2, so the first
        // tile goes to index 1 and the next to 2.
        m_layout->insertWidget(m_layout->count() - 1, tile);
        Q_EMIT changed();
    }
    void pick()
    {
        QStringList patterns;
        // Both cases are listed, "*.jpg *.JPG", for pattern matching that is case-sensitive.
        for (const QString &e : std::as_const(m_options.extensions))
            patterns << QStringLiteral("*.") + e << QStringLiteral("*.") + e.toUpper();
        FilePicker::pick(this, m_options.dialogCaption, QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' '))), false,
                         [this](const QStringList &paths) {
                             for (const QString &p : paths)
                                 addPath(p);
                         });
    }
    QPushButton *addButton() const { return m_add; }

Q_SIGNALS:
    // Emitted once per file after paths() and count() include it, so picking three files emits it
    // three times.
    void changed();

private:
    Options m_options;
    QStringList m_paths;
    QHBoxLayout *m_layout;
    QPushButton *m_add;
};

} // namespace orvane::ui
