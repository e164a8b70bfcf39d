// Qt backend: the title bar of our own on Wayland, where the toolkit's would offer to maximise a
// window of fixed size.

#include "platform/qt/title_bar.h"

#include "platform/menu.h"
#include "platform/qt/event_forwarder.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {

constexpr char kToolkitDecorations[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
constexpr int kBarHeight = 28; // in window pixels, the frame's outline included
constexpr int kOutline = 1;
constexpr int kButtonSize = 20;
constexpr int kButtonGap = 4;

// A window menu item's text as a plain name: "Mi&nimize" reads "Minimize",
// "&Close\tAlt+F4" reads "Close".
QString PlainItemText(UINT id) {
    CWnd* main = AfxGetMainWnd();
    CMenu* menu = main != nullptr ? main->GetSystemMenu(FALSE) : nullptr;
    for (int i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) {
        const CMenu::Item item = menu->GetItem(i);
        if (item.id == id) {
            return ToQString(item.text).section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
    }
    return {};
}

// A button of the bar: never takes the focus, so Tab and the window's keys
// pass it by; a screen reader and voice control find it by its name.
class BarButton : public QAbstractButton {
public:
    enum class Glyph { Minimise, Close };

    BarButton(QWidget* bar, Glyph glyph) : QAbstractButton(bar), m_glyph(glyph) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        resize(kButtonSize, kButtonSize);
        setAccessibleName(PlainItemText(glyph == Glyph::Close ? SC_CLOSE : SC_MINIMIZE));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink =
            palette().color(window()->isActiveWindow() ? QPalette::Active : QPalette::Disabled,
                            QPalette::WindowText);
        if (isDown() || underMouse()) {
            QColor wash = ink;
            wash.setAlphaF(isDown() ? 0.25F : 0.12F);
            QPainterPath round;
            round.addRoundedRect(QRectF(rect()), 4, 4);
            painter.fillPath(round, wash);
        }
        const QPointF middle = QRectF(rect()).center();
        constexpr qreal half = 4.5;
        painter.setPen(QPen(ink, 1.5));
        if (m_glyph == Glyph::Close) {
            painter.drawLine(middle + QPointF(-half, -half), middle + QPointF(half, half));
            painter.drawLine(middle + QPointF(-half, half), middle + QPointF(half, -half));
        } else {
            painter.drawLine(middle + QPointF(-half, half), middle + QPointF(half, half));
        }
    }

private:
    Glyph m_glyph;
};

class TitleBar : public QWidget {
public:
    TitleBar(QWidget* frame, QWidget* content, bool minimiseButton)
        : QWidget(frame), m_content(content), m_close(new BarButton(this, BarButton::Glyph::Close)),
          m_minimise(minimiseButton ? new BarButton(this, BarButton::Glyph::Minimise) : nullptr) {
        connect(m_close, &QAbstractButton::clicked, content, &QWidget::close);
        if (m_minimise != nullptr) {
            connect(m_minimise, &QAbstractButton::clicked, frame, &QWidget::showMinimized);
        }
        // The device context's bold font, which the first frame's plot
        // prompt loads anyway: a face of the bar's own would cost its first
        // paint a font file read and parsed.
        setFont(DefaultFont());
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int top = (height() - kButtonSize) / 2;
        int right = width() - kButtonGap;
        for (QWidget* button :
             {static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_minimise)}) {
            if (button != nullptr) {
                button->move(right - kButtonSize, top);
                right -= kButtonSize + kButtonGap;
            }
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool active = window()->isActiveWindow();
        const QColor ground = palette().color(QPalette::Window);
        painter.fillRect(rect(), active ? ground.darker(112) : ground);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);

        int left = kButtonGap * 2;
        const QIcon icon = window()->windowIcon();
        if (!icon.isNull()) {
            icon.paint(&painter, QRect(left, (height() - 16) / 2, 16, 16));
            left += 16 + kButtonGap * 2;
        }
        // The title is centered on the bar where it has room, and cut short
        // where it has not: it ends a gap before the first button.
        const int textRight = (m_minimise != nullptr ? m_minimise : m_close)->x() - kButtonGap;
        const int room = std::max(0, textRight - left);
        const QString title =
            fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room);
        const int width = fontMetrics().horizontalAdvance(title);
        const int x =
            std::clamp((this->width() - width) / 2, left, std::max(left, textRight - width));
        painter.setPen(
            palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(QRect(x, 0, width, height() - 1), Qt::AlignVCenter | Qt::AlignLeft, title);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            if (QWindow* window = this->window()->windowHandle()) {
                window->startSystemMove();
            }
        } else if (event->button() == Qt::RightButton) {
            CWnd* wnd = CWnd::Native::FromWidget(m_content);
            if (wnd != nullptr && (m_content->windowFlags() & Qt::WindowSystemMenuHint)) {
                wnd->GetNative().ShowSystemMenu(event->globalPosition().toPoint(), false);
            }
        }
    }

private:
    QWidget* m_content;
    BarButton* m_close;
    BarButton* m_minimise;
};

// The top-level window around a content window: an outline, the bar above.
class TitledFrame : public QWidget {
public:
    TitledFrame(QWidget* content, bool minimiseButton)
        : QWidget(content->parentWidget(),
                  Qt::Window | Qt::FramelessWindowHint |
                      (minimiseButton ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0))),
          m_content(content) {
        setWindowTitle(content->windowTitle());
        setWindowIcon(content->windowIcon());
        const Qt::WindowFlags kept = content->windowFlags() & Qt::WindowSystemMenuHint;
        content->setParent(this, Qt::Widget | kept);
        content->move(kOutline, kBarHeight);
        m_bar = new TitleBar(this, content, minimiseButton);
        FitContent();
        content->installEventFilter(this);
        connect(content, &QWidget::windowTitleChanged, this, [this](const QString& title) {
            setWindowTitle(title);
            m_bar->update();
        });
        connect(content, &QWidget::windowIconChanged, this, [this](const QIcon& icon) {
            setWindowIcon(icon);
            m_bar->update();
        });
        connect(content, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_content) {
            switch (event->type()) {
            case QEvent::Resize:
                FitContent();
                break;
            case QEvent::ShowToParent:
                // A message box's run makes it modal just before it shows.
                if (m_content->testAttribute(Qt::WA_ShowModal)) {
                    setWindowModality(m_content->windowModality() == Qt::NonModal
                                          ? Qt::ApplicationModal
                                          : m_content->windowModality());
                }
                show();
                break;
            case QEvent::HideToParent:
                hide();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange) {
            m_bar->update();
        }
        QWidget::changeEvent(event);
    }

    // The compositor's close (a key of its own, its overview) is the
    // content's: the window decides itself whether it goes.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        m_content->close();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    void FitContent() {
        const QSize inner = m_content->size();
        setFixedSize(inner.width() + 2 * kOutline, inner.height() + kBarHeight + kOutline);
        m_bar->setGeometry(kOutline, kOutline, inner.width(), kBarHeight - kOutline);
    }

    QWidget* m_content;
    TitleBar* m_bar = nullptr;
};

bool g_askedByUs = false; // the request is ours, not the user's

} // namespace

void LeaveTitleBarsToUs() {
    if (!qEnvironmentVariableIsSet(kToolkitDecorations)) {
        qputenv(kToolkitDecorations, "1");
        g_askedByUs = true;
    }
}

bool DrawsOwnTitleBars() {
    // Asked once, as the toolkit reads its variable once, for its first window.
    static const bool own = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
                            qEnvironmentVariableIntValue(kToolkitDecorations) != 0;
    return own;
}

void ForgetTitleBarRequest() {
    DrawsOwnTitleBars(); // its answer, taken while the request still stands
    if (g_askedByUs) {
        qunsetenv(kToolkitDecorations);
        g_askedByUs = false;
    }
}

void PutInTitledFrame(QWidget* window, bool minimiseButton) {
    if (DrawsOwnTitleBars() && window->isWindow()) {
        new TitledFrame(window, minimiseButton);
    }
}
