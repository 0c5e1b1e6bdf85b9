#pragma once

// The document categories of one acquisition: a row per category with a
// green check when it holds documents and an "Upload" button (jpg, jpeg, png
// or pdf). A row with documents opens them as tiles: a PDF of the folder in
// the PDF viewer, a link ("Initial", "Revised") downloaded and shown in the
// local PDF page, a picture in the image viewer.

#include "modules/legal/VaultRecords.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace orvane::ui {
class CardScroller;
class DocumentTilesDialog;
}

namespace orvane::legal {

class VaultDetailList : public QWidget {
    Q_OBJECT
public:
    VaultDetailList(const QString &developerId, const QString &acquisitionId, QWidget *parent = nullptr);

    const QList<aquisitionfilelist::AcquisitionList> &categories() const { return m_categories; }
    // The rows that exist now, for the categories in view (and a few below),
    // in order, and their "Upload" buttons.
    QList<QWidget *> rows() const;
    QList<QPushButton *> uploadButtons() const;
    ui::CardScroller *list() const { return m_list; }
    // A tap on row `index` (outside its button): the documents, when it has any.
    ui::DocumentTilesDialog *openCategory(int index);
    void startUpload(int index);
    // Downloads a link document and opens it in the local PDF page.
    void openLink(const QString &address, const QString &title, QWidget *stepAside = nullptr);

    static const QString opFiles, opUpload;

private:
    void getAcquisitionList();
    void rebuild();
    void upload(const aquisitionfilelist::AcquisitionList &category, const QString &path);

    QString m_developerId, m_acquisitionId;
    QList<aquisitionfilelist::AcquisitionList> m_categories;
    QString m_pendingUpload;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::legal
