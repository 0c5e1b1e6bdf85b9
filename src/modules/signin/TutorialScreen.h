#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

class QScrollArea;
class QVariantAnimation;

namespace orvane::signin {

class LoginScreen;

// One slide of the tutorial carousel.
struct TutorialSlide {
    int id;
    QString header;
    QString subheader1;
    QString subheader2;
    QString subheader3;
};
const QList<TutorialSlide> &tutorialSlides();

// The endless carousel of product slides: each page 80 % of the width, the
// neighbours peeking in, advancing by itself every 4 s with an 800 ms slide.
class TutorialCarousel : public QWidget {
    Q_OBJECT
public:
    explicit TutorialCarousel(QWidget *parent = nullptr);
    int currentIndex() const { return m_current; }
    bool autoPlaying() const { return m_timer.isActive(); }
    // The slide's page, made now if it has not been in view yet.
    QWidget *slideWidget(int index);

    static constexpr int intervalMs = 4000;
    static constexpr int slideMs = 800;

public Q_SLOTS:
    // Slides to the next page (after the last comes the first).
    void advance();

protected:
    void resizeEvent(QResizeEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void place();
    QList<QWidget *> m_slides;
    int m_current = 0;
    qreal m_progress = 0; // 0..1 while sliding to the next page
    QTimer m_timer;
    QVariantAnimation *m_anim;
};

// The signed-out page: the sign-in form, beside the carousel when the window is
// wider than 600 px (and as tall as the carousel).
class TutorialScreen : public QWidget {
    Q_OBJECT
public:
    explicit TutorialScreen(QWidget *parent = nullptr);
    LoginScreen *login() const { return m_login; }
    TutorialCarousel *carousel() const { return m_carousel; }
    bool isWide() const { return m_wide; }
    QScrollArea *formScroll() const { return m_scroll; }

    static constexpr int narrowMax = 600;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void applyLayout();
    QWidget *m_formPane;
    QWidget *m_formColumn;
    QScrollArea *m_scroll;
    LoginScreen *m_login;
    QWidget *m_carouselPane;
    TutorialCarousel *m_carousel;
    bool m_wide = true;
};

} // namespace orvane::signin
