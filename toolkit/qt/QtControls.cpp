// The Qt backend's simple controls: label, bitmap button, group box, radio group, panel, image.
#include "toolkit/BitBtn.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Guard.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtPeer.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tk {

namespace {

// ---- label ----

class TLabelWidget : public QLabel {
public:
    TLabelWidget(TLabel& label, QWidget* parent) : QLabel(parent), Label(label) {
        setTextFormat(Qt::PlainText); // texts from outside (names) are never markup
        // The text colour is the label's own, also on a panel (whose role would make it
        // button text).
        setForegroundRole(QPalette::WindowText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMargin(0);
        setIndent(0);
        setContentsMargins(0, 0, 0, 0);
        resize(0, 0); // no caption yet
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        Pressed = event->button() == Qt::LeftButton;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = Pressed && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        Pressed = false;
        QLabel::mouseReleaseEvent(event);
        if (click)
            Fire(Label.OnClick);
    }

private:
    TLabel& Label;
    bool Pressed = false;
};

// The label measures its text itself (TextExtent, with this layout) and places the widget.
class TQtLabelPeer : public TQtPeer<> {
public:
    explicit TQtLabelPeer(TLabel& label)
        : TQtPeer(label, new TLabelWidget(label, ParentWidgetOf(label))), Label(label) {}

    void Changed() override {
        auto* widget = static_cast<QLabel*>(W());
        widget->setText(ToQString(Label.Caption()));
        widget->setWordWrap(Label.WordWrap());
        // The window text colour is the palette's own; any other is the label's.
        if (!(Label.FontColor() == clWindowText)) {
            QPalette p = widget->palette();
            p.setColor(QPalette::WindowText, ToQColor(Label.FontColor()));
            widget->setPalette(p);
        } else if (widget->testAttribute(Qt::WA_SetPalette)) {
            widget->setPalette(QPalette());
        }
    }

private:
    TLabel& Label;
};

// ---- bitmap button ----

class TBitBtnWidget : public QPushButton {
public:
    TBitBtnWidget(TBitBtn& button, QWidget* parent) : QPushButton(parent), Button(button) {
        // Drawn as a button that Enter can click; the form decides what Enter clicks.
        setAutoDefault(true);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QPushButton::clicked, this, [this] { Button.Click(); });
    }

    QPixmap GlyphImage;
    int MarginPx = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter goes on to the form, which clicks this button while it has the focus.
        if (FromQtKey(event->key()) == TKeyCode::Enter) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);

        // Content: glyph then caption, in one row, centred vertically.
        constexpr int spacing = TBitBtn::Spacing;
        const QRect area = rect();
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
        const int glyphWidth = GlyphImage.isNull() ? 0 : GlyphImage.width();
        const int glyphHeight = GlyphImage.isNull() ? 0 : GlyphImage.height();
        const int gap = glyphWidth > 0 && !caption.isEmpty() ? spacing : 0;
        int glyphLeft;
        int textLeft;
        if (MarginPx < 0) {
            glyphLeft = (area.width() - (glyphWidth + gap + textWidth)) / 2;
            textLeft = glyphLeft + glyphWidth + gap;
        } else {
            glyphLeft = MarginPx;
            textLeft = glyphLeft + glyphWidth + gap;
        }
        const int shift = isDown() ? 1 : 0; // the content moves with the pressed face
        if (glyphWidth > 0) {
            QPixmap shown = GlyphImage;
            if (!isEnabled())
                shown = style()->generatedIconPixmap(QIcon::Disabled, GlyphImage, &option);
            painter.drawPixmap(glyphLeft + shift, (area.height() - glyphHeight) / 2 + shift, shown);
        }
        if (!caption.isEmpty()) {
            const QRect textRect(textLeft + shift, shift, textWidth + 2, area.height());
            style()->drawItemText(&painter, textRect,
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                  palette(), isEnabled(), caption, QPalette::ButtonText);
        }
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    TBitBtn& Button;
};

class TQtBitBtnPeer : public TQtPeer<> {
public:
    explicit TQtBitBtnPeer(TBitBtn& button)
        : TQtPeer(button, new TBitBtnWidget(button, ParentWidgetOf(button))), Button(button) {}

    void Changed() override {
        auto* widget = static_cast<TBitBtnWidget*>(W());
        widget->setText(ToQString(Button.Caption()));
        widget->GlyphImage = ToQPixmap(Button.Glyph());
        widget->MarginPx = Button.Margin();
        widget->setDefault(Button.Default());
        widget->update();
    }

private:
    TBitBtn& Button;
};

// ---- group box ----

class TGroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

    // The caption, given to the group box (which measures it at once) when the widget is
    // first shown, if it never was yet.
    void SetCaption(const QString& caption) {
        PendingCaption = caption;
        if (EverShown)
            setTitle(caption);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Show) {
            EverShown = true;
            if (title() != PendingCaption)
                setTitle(PendingCaption);
        }
        return QGroupBox::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        // Etched: a shadow line with a light line one pixel below and right of it.
        const QRect frame(0, top, width() - 1, height() - top - 1);
        Outline(painter, frame.adjusted(0, 0, -1, -1), palette().color(QPalette::Dark));
        Outline(painter, frame.adjusted(1, 1, 0, 0), palette().color(QPalette::Light));
        const QString caption = title();
        if (caption.isEmpty())
            return;
        const QRect text =
            metrics.boundingRect(QRect(8, 0, width() - 16, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
        painter.fillRect(text.adjusted(-1, 0, 1, 0), palette().color(QPalette::Window));
        style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                              palette(), isEnabled(), caption, QPalette::WindowText);
    }

private:
    // The one-pixel outline a pen draws along r (its right and bottom edges included), filled
    // as four strips: the same pixels for a fraction of the stroker's cost.
    static void Outline(QPainter& painter, const QRect& r, const QColor& color) {
        painter.fillRect(r.left(), r.top(), r.width() + 1, 1, color);
        painter.fillRect(r.left(), r.bottom() + 1, r.width() + 1, 1, color);
        const int side = std::max(0, r.height() - 1);
        painter.fillRect(r.left(), r.top() + 1, 1, side, color);
        painter.fillRect(r.right() + 1, r.top() + 1, 1, side, color);
    }

    QString PendingCaption;
    bool EverShown = false;
};

template <class Base = TControlPeer> class TQtGroupBoxPeerT : public TQtPeer<Base> {
public:
    TQtGroupBoxPeerT(TGroupBox& group, TGroupBoxWidget* widget)
        : TQtPeer<Base>(group, widget), Group(group) {}

    void Changed() override {
        static_cast<TGroupBoxWidget*>(this->W())->SetCaption(ToQString(Group.Caption()));
    }

private:
    TGroupBox& Group;
};

// ---- radio group ----

class TRadioGroupWidget : public TGroupBoxWidget {
public:
    explicit TRadioGroupWidget(QWidget* parent) : TGroupBoxWidget(parent) {}
    std::function<void()> Relayout;

protected:
    void resizeEvent(QResizeEvent* event) override {
        TGroupBoxWidget::resizeEvent(event);
        if (Relayout)
            Relayout();
    }
    void changeEvent(QEvent* event) override {
        TGroupBoxWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange && Relayout)
            Relayout();
    }
};

class TQtRadioGroupPeer : public TQtGroupBoxPeerT<TRadioGroupPeer> {
public:
    explicit TQtRadioGroupPeer(TRadioGroup& group)
        : TQtGroupBoxPeerT(group, new TRadioGroupWidget(ParentWidgetOf(group))), Group(group) {
        static_cast<TRadioGroupWidget*>(W())->Relayout = [this] { ArrangeButtons(); };
    }

    void Changed() override {
        TQtGroupBoxPeerT::Changed();
        const bool made = Items != Group.Items();
        if (made)
            MakeButtons();
        ShowChoice();
        ArrangeButtons();
        // Shown once in place: a button shown before it has a size would first be sized to
        // fit its text, measuring it for nothing.
        if (made)
            for (QRadioButton* button : Buttons)
                button->show();
    }

    TRect ItemRect(int index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size())
            return TRect{};
        return FromQRect(Buttons[static_cast<std::size_t>(index)]->geometry());
    }

    bool Focused() const override {
        return W()->hasFocus() || std::any_of(Buttons.begin(), Buttons.end(),
                                              [](QRadioButton* b) { return b->hasFocus(); });
    }

    // The focus goes to the button Tab stops at.
    void SetFocus() override {
        if (Buttons.empty()) {
            TQtGroupBoxPeerT::SetFocus();
            return;
        }
        Buttons[static_cast<std::size_t>(std::max(0, Group.ItemIndex()))]->setFocus(
            Qt::OtherFocusReason);
    }

private:
    void MakeButtons() {
        for (QRadioButton* button : Buttons)
            delete button; // a child of the group's widget
        Buttons.clear();
        Items = Group.Items();
        for (std::size_t i = 0; i < Items.size(); ++i) {
            auto* button = new QRadioButton(ToQString(Items[i]), W());
            button->setAutoExclusive(true);
            QObject::connect(button, &QRadioButton::toggled, button, [this, i](bool checked) {
                UpdateFocusPolicies();
                if (checked)
                    Guarded([&] { Group.SetItemIndex(static_cast<int>(i)); });
            });
            Buttons.push_back(button);
        }
    }

    void ShowChoice() {
        const int chosen = Group.ItemIndex();
        if (chosen >= 0) {
            Buttons[static_cast<std::size_t>(chosen)]->setChecked(true);
        } else {
            // Auto-exclusive buttons refuse to uncheck the last one: lift that for a moment.
            for (QRadioButton* button : Buttons) {
                if (!button->isChecked())
                    continue;
                button->setAutoExclusive(false);
                button->setChecked(false);
                button->setAutoExclusive(true);
            }
        }
        UpdateFocusPolicies();
    }

    void UpdateFocusPolicies() {
        // Tab stops at the chosen button only (the first when none is), as on the platform;
        // the arrow keys reach the others.
        const int chosen = std::max(0, Group.ItemIndex());
        for (std::size_t i = 0; i < Buttons.size(); ++i)
            Buttons[i]->setFocusPolicy(static_cast<int>(i) == chosen ? Qt::StrongFocus
                                                                     : Qt::ClickFocus);
    }

    void ArrangeButtons() {
        if (Buttons.empty())
            return;
        const QWidget* group = W();
        const int captionHeight = QFontMetrics(group->font()).height();
        const int count = static_cast<int>(Buttons.size());
        for (int i = 0; i < count; ++i)
            Buttons[static_cast<std::size_t>(i)]->setGeometry(ToQRect(
                TRadioGroup::ItemPlace(i, count, group->width(), group->height(), captionHeight)));
    }

    TRadioGroup& Group;
    std::vector<std::string> Items;
    std::vector<QRadioButton*> Buttons; // children of the group's widget (Qt-owned)
};

// ---- panel ----

class TPanelWidget : public QFrame {
public:
    TPanelWidget(TPanel& panel, QWidget* parent) : QFrame(parent), Panel(panel) {
        setFrameShape(QFrame::NoFrame);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        // The widget's own palette, which may differ from the system colours' fixed values.
        const auto colorOf = [this](QPalette::ColorRole role) {
            return TColor(palette().color(role).rgb() & 0xFFFFFFu);
        };
        TQtCanvas canvas;
        canvas.Attach(this);
        const TQtCanvas::TSharedPainter once(canvas);
        Panel.PaintBevels(canvas, width(), height(), colorOf(QPalette::Light),
                          colorOf(QPalette::Dark));
    }

private:
    TPanel& Panel;
};

class TQtPanelPeer : public TQtPeer<> {
public:
    explicit TQtPanelPeer(TPanel& panel)
        : TQtPeer(panel, new TPanelWidget(panel, ParentWidgetOf(panel))) {}
    void Changed() override { W()->update(); }
};

// ---- image ----

class TImageWidget : public QWidget {
public:
    TImageWidget(TImage& image, QWidget* parent) : QWidget(parent), Image(image) {}

protected:
    // The parent shows where the picture does not cover the widget or is transparent.
    void paintEvent(QPaintEvent*) override {
        TQtCanvas canvas;
        canvas.Attach(this);
        const TQtCanvas::TSharedPainter once(canvas);
        Image.Paint(canvas, width(), height());
    }

private:
    TImage& Image;
};

class TQtImagePeer : public TQtPeer<> {
public:
    explicit TQtImagePeer(TImage& image)
        : TQtPeer(image, new TImageWidget(image, ParentWidgetOf(image))) {}

    void Changed() override { W()->update(); }
};

} // namespace

std::unique_ptr<TControlPeer> MakeLabelPeer(TLabel& label) {
    return std::make_unique<TQtLabelPeer>(label);
}
std::unique_ptr<TControlPeer> MakeBitBtnPeer(TBitBtn& button) {
    return std::make_unique<TQtBitBtnPeer>(button);
}
std::unique_ptr<TControlPeer> MakeGroupBoxPeer(TGroupBox& group) {
    return std::make_unique<TQtGroupBoxPeerT<>>(group, new TGroupBoxWidget(ParentWidgetOf(group)));
}
std::unique_ptr<TRadioGroupPeer> MakeRadioGroupPeer(TRadioGroup& group) {
    return std::make_unique<TQtRadioGroupPeer>(group);
}
std::unique_ptr<TControlPeer> MakePanelPeer(TPanel& panel) {
    return std::make_unique<TQtPanelPeer>(panel);
}
std::unique_ptr<TControlPeer> MakeImagePeer(TImage& image) {
    return std::make_unique<TQtImagePeer>(image);
}

} // namespace tk
