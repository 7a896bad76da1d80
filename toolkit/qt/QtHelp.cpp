// The Qt backend's help window: the topic list and the current topic, laid out and drawn by
// the toolkit's help view on a scrolling surface, with links that move between topics.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"
#include "toolkit/HelpView.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtCommon.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <optional>

namespace tk {

namespace {

// Measures as the Qt canvas draws: with the metrics of the font last asked for, as the
// layout asks for one font after another.
class TQtHelpMeasurer : public THelpMeasurer {
public:
    int LineHeight(const TFont& font) override { return Metrics(font).height(); }
    int Advance(const TFont& font, const std::string& text) override {
        return Metrics(font).horizontalAdvance(ToQString(text));
    }

private:
    const QFontMetrics& Metrics(const TFont& font) {
        if (!Last || !(LastFor == font)) {
            Last.emplace(ToQFont(font));
            LastFor = font;
        }
        return *Last;
    }
    std::optional<QFontMetrics> Last;
    TFont LastFor;
};

// The topic's text on a scrolling surface: laid out by the toolkit's help view (into the
// viewer's layout) at the viewport's width, drawn through the Qt canvas as far as it shows.
// A click on a link follows it.
class THelpTextView : public QAbstractScrollArea {
public:
    THelpTextView(QWidget* parent, THelpLayout& layout, std::function<void(int)> follow)
        : QAbstractScrollArea(parent), Follow(std::move(follow)), Layout(layout) {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalScrollBar()->setSingleStep(16);
    }

    void Show(const THelpTopic* topic) {
        Topic = topic;
        LayOut();
        verticalScrollBar()->setValue(0);
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        LayOut();
    }

    void paintEvent(QPaintEvent* event) override {
        QWidget* port = viewport();
        const qreal ratio = port->devicePixelRatioF();
        const QSize size(std::max(1, qCeil(port->width() * ratio)),
                         std::max(1, qCeil(port->height() * ratio)));
        if (Picture.size() != size) {
            Picture = QImage(size, QImage::Format_RGB32);
            Picture.setDevicePixelRatio(ratio);
        }
        const QRect shown = event->rect();
        const TRect area{shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1};
        TQtCanvas canvas;
        canvas.Attach(&Picture);
        canvas.SetClipRect(area);
        {
            const TQtCanvas::TSharedPainter once(canvas);
            Layout.Draw(canvas, area, verticalScrollBar()->value());
        }
        QPainter painter(port);
        painter.setClipRect(shown);
        painter.drawImage(QPoint(0, 0), Picture);
    }

    void mousePressEvent(QMouseEvent* event) override {
        setFocus(Qt::MouseFocusReason);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        const int link = LinkAt(event->position().toPoint());
        if (link != 0)
            Follow(link);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        viewport()->setCursor(LinkAt(event->position().toPoint()) != 0 ? Qt::PointingHandCursor
                                                                       : Qt::ArrowCursor);
    }

private:
    int LinkAt(QPoint at) const {
        return Layout.LinkAt(at.x(), at.y() + verticalScrollBar()->value());
    }

    void LayOut() {
        TQtHelpMeasurer measurer;
        Layout.LayOut(Topic, viewport()->width(), measurer);
        const int page = viewport()->height();
        verticalScrollBar()->setPageStep(page);
        verticalScrollBar()->setRange(0, std::max(0, Layout.Height() - page));
        viewport()->update();
    }

    std::function<void(int)> Follow;
    const THelpTopic* Topic = nullptr;
    THelpLayout& Layout;
    QImage Picture;
};

// Hands the viewer the keys pressed in its window, whichever part has the focus, before
// that part handles them.
class THelpKeys : public QObject {
public:
    THelpKeys(QObject* parent, THelpViewer& viewer) : QObject(parent), Viewer(viewer) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               Viewer.KeyPressed(UnmodifiedKey(*static_cast<QKeyEvent*>(event)));
    }

private:
    THelpViewer& Viewer;
};

class TQtHelpViewerPeer : public THelpViewerPeer {
public:
    explicit TQtHelpViewerPeer(THelpViewer& viewer) : Viewer(viewer) {
        // A window of the main form's, so it stays with the game.
        QWidget* owner = nullptr;
        if (ApplicationExists() && Application().MainForm() != nullptr)
            owner = WidgetOf(*Application().MainForm());
        Window = new QWidget(owner, Qt::Window);
        Window->setAttribute(Qt::WA_DeleteOnClose, false);
        TopicList = new QListWidget(Window);
        TextView = new THelpTextView(Window, Viewer.Layout(),
                                     [this](int topic) { Viewer.GoToTopic(topic); });
        Window->setObjectName(QStringLiteral("HelpViewer"));
        TopicList->setObjectName(QStringLiteral("HelpTopicList"));
        TextView->setObjectName(QStringLiteral("HelpText"));
        TopicList->setMaximumWidth(180);
        auto* layout = new QHBoxLayout(Window);
        layout->addWidget(TopicList);
        layout->addWidget(TextView, 1);
        Window->resize(560, 400);
        auto* keys = new THelpKeys(Window, Viewer);
        for (QWidget* part : {Window.data(), static_cast<QWidget*>(TopicList),
                              static_cast<QWidget*>(TextView)})
            part->installEventFilter(keys);
        QObject::connect(TopicList, &QListWidget::currentRowChanged, Window, [this](int row) {
            const auto& topics = Viewer.File().Topics();
            if (row >= 0 && static_cast<std::size_t>(row) < topics.size())
                Viewer.GoToTopic(topics[static_cast<std::size_t>(row)].Number);
        });
    }
    ~TQtHelpViewerPeer() override { delete Window.data(); }

    void ShowFile() override {
        const std::string& title = Viewer.File().Title();
        Window->setWindowTitle(ToQString(title.empty() ? Application().Title() : title));
        TextView->Show(nullptr); // the topic shown was the last file's
        const QSignalBlocker block(TopicList);
        TopicList->clear();
        for (const THelpTopic& topic : Viewer.File().Topics())
            TopicList->addItem(ToQString(THelpLayout::ListTitle(topic)));
    }

    void ShowCurrent() override {
        const auto& topics = Viewer.File().Topics();
        for (std::size_t i = 0; i < topics.size(); ++i) {
            if (topics[i].Number != Viewer.CurrentTopic())
                continue;
            TextView->Show(&topics[i]);
            const QSignalBlocker block(TopicList);
            TopicList->setCurrentRow(static_cast<int>(i));
        }
    }

    void Raise() override {
        Window->show();
        Window->raise();
        Window->activateWindow();
    }

    bool Visible() const override { return Window && Window->isVisible(); }
    void Close() override {
        if (Window)
            Window->close();
    }

private:
    THelpViewer& Viewer;
    QPointer<QWidget> Window;
    QListWidget* TopicList;
    THelpTextView* TextView;
};

} // namespace

std::unique_ptr<THelpViewerPeer> MakeHelpViewerPeer(THelpViewer& viewer) {
    return std::make_unique<TQtHelpViewerPeer>(viewer);
}

} // namespace tk
