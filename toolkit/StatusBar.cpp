// TStatusBar: panels drawn into the bar's image, owner-drawn panels and program drawing on top.
#include "toolkit/StatusBar.h"

#include "toolkit/Errors.h"
#include "toolkit/Guard.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr int DefaultHeight = 19;
constexpr int PanelGap = 2; // between one panel's right edge and the next panel
constexpr int PanelTop = 2; // the bar's top border above the panels

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent), Store(*this) {
    resize(parent != nullptr ? parent->width() : 100, DefaultHeight);
    if (parent != nullptr)
        parent->installEventFilter(this);
    FollowParent();
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetHeight(int height) {
    resize(width(), height);
    FollowParent();
    Invalidate();
}

void TStatusBar::FollowParent() {
    const QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    setGeometry(0, parent->height() - height(), parent->width(), height());
}

int TStatusBar::Top() const {
    const QWidget* parent = parentWidget();
    return parent != nullptr ? parent->height() - height() : y();
}

int TStatusBar::Width() const {
    const QWidget* parent = parentWidget();
    return parent != nullptr ? parent->width() : width();
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        FollowParent();
    return QWidget::eventFilter(watched, event);
}

const TStatusBar::TPanel& TStatusBar::PanelAt(int index) const {
    if (index < 0 || index >= PanelCount())
        throw TListIndexError(index);
    return Panels[static_cast<std::size_t>(index)];
}

TStatusBar::TPanel& TStatusBar::PanelAt(int index) {
    return const_cast<TPanel&>(std::as_const(*this).PanelAt(index));
}

int TStatusBar::AddPanel() {
    Panels.emplace_back();
    InvalidatePanel(PanelCount() - 1);
    return PanelCount() - 1;
}

void TStatusBar::SetPanelCount(int count) {
    Panels.resize(static_cast<std::size_t>(std::max(count, 0)));
    Invalidate();
}

void TStatusBar::SetPanelWidth(int index, int width) {
    if (PanelAt(index).Width == width)
        return;
    PanelAt(index).Width = std::max(width, 0);
    // Every panel from this one on moves.
    Store.Invalidate(QRegion(PanelRect(index).Left, 0, Width(), height()));
}

int TStatusBar::PanelWidth(int index) const {
    return PanelAt(index).Width;
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (PanelAt(index).Text == text)
        return;
    PanelAt(index).Text = text;
    InvalidatePanel(index);
}

QString TStatusBar::PanelText(int index) const {
    return PanelAt(index).Text;
}

void TStatusBar::SetPanelAlignment(int index, TAlignment alignment) {
    PanelAt(index).Alignment = alignment;
    InvalidatePanel(index);
}

void TStatusBar::SetPanelBevel(int index, TStatusPanelBevel bevel) {
    PanelAt(index).Bevel = bevel;
    InvalidatePanel(index);
}

void TStatusBar::SetPanelStyle(int index, TStatusPanelStyle style) {
    PanelAt(index).Style = style;
    InvalidatePanel(index);
}

TRect TStatusBar::PanelRect(int index) const {
    PanelAt(index);
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += Panels[static_cast<std::size_t>(i)].Width;
    const int right = left + std::max(PanelAt(index).Width - PanelGap, 0);
    return TRect{left, PanelTop, right, height()};
}

void TStatusBar::InvalidatePanel(int index) {
    const TRect r = PanelRect(index);
    Store.Invalidate(QRegion(r.Left, 0, PanelAt(index).Width, height()));
}

void TStatusBar::Invalidate() {
    Store.Invalidate(QRegion(rect()));
}

void TStatusBar::Redraw(const QRegion& region) {
    std::vector<int> ownerDrawn;
    {
        QPainter painter(&Store.Image());
        painter.setClipRegion(region);
        painter.fillRect(rect(), clBtnFace.ToQColor());
        painter.setFont(font());
        const QFontMetrics metrics(font());
        for (int i = 0; i < PanelCount(); ++i) {
            const TPanel& panel = Panels[static_cast<std::size_t>(i)];
            const TRect r = PanelRect(i);
            if (r.IsEmpty() || !region.intersects(r.ToQRect()))
                continue;
            const QRect box = r.ToQRect();
            if (panel.Bevel != pbNone) {
                const QColor dark = clBtnShadow.ToQColor();
                const QColor light = clBtnHighlight.ToQColor();
                const QColor topLeft = panel.Bevel == pbLowered ? dark : light;
                const QColor bottomRight = panel.Bevel == pbLowered ? light : dark;
                painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
                painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
                painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
                painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
            }
            if (panel.Style == psOwnerDraw) {
                ownerDrawn.push_back(i);
                continue;
            }
            if (panel.Text.isEmpty())
                continue;
            const QRect inner = box.adjusted(2, 1, -2, -1);
            Qt::Alignment align = Qt::AlignVCenter;
            align |= panel.Alignment == taCenter         ? Qt::AlignHCenter
                     : panel.Alignment == taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignLeft;
            painter.save();
            painter.setClipRect(inner, Qt::IntersectClip);
            painter.setPen(clWindowText.ToQColor());
            painter.drawText(inner, static_cast<int>(align) | Qt::TextSingleLine, panel.Text);
            painter.restore();
        }
    }
    TCanvas& canvas = Store.Canvas();
    canvas.Font = font();
    canvas.FontColor = clWindowText;
    for (int index : ownerDrawn) {
        const TRect r = PanelRect(index);
        Guarded([&] { emit DrawPanel(index, r); });
    }
}

void TStatusBar::paintEvent(QPaintEvent* event) {
    QPoint offset;
    Store.Paint(event, redirected(&offset), [this](const QRegion& region) { Redraw(region); });
}
