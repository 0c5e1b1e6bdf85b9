/*
 * Declares the widget that is at the same time the PdfSurface handed out by makePdf(): callers
 * load, zoom and turn pages through the interface and place widget(), which is the object itself.
 */
#pragma once

// The document and view of a PdfViewer, on Qt Pdf. Part of the viewer library.

#include "ui/ViewerLibrary.h"

#include <QWidget>

namespace orvane::ui {

class PdfPane : public QWidget, public PdfSurface {
    Q_OBJECT
public:
    explicit PdfPane(QWidget *parent);
    ~PdfPane() override;

    QWidget *widget() override { return this; }
    QPdfView *view() const override { return m_view; }
    QPdfDocument *document() const override { return m_doc; }
    bool loadFile(const QString &path, int *error) override;
    void loadDevice(QIODevice *device) override;
    void close() override;
    State state() const override;
    int error() const override;
    int pageCount() const override;
    void setMultiPage(bool multiPage) override;
    void setZoomFactor(qreal factor) override;
    int currentPage() const override;
    void jumpTo(int page) override;

private:
    // view() and document() return these two as they are, so a caller gets null for one that is
    // unset.
    QPdfDocument *m_doc = nullptr;
    QPdfView *m_view = nullptr;
};

} // namespace orvane::ui
