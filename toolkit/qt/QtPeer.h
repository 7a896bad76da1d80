// TQtPeer: a control's Qt widget, held privately, and what every control does with it.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/QtCommon.h"

#include <QPointer>
#include <QWidget>

namespace tk {

// The widget of a peer. It is deleted with the peer; its parent is the parent control's
// widget, and children are destroyed before their parents, so Qt never deletes a peer's
// widget behind its back.
class TQtWidgetRef {
public:
    explicit TQtWidgetRef(QWidget* widget) : Widget(widget) {}
    virtual ~TQtWidgetRef() { delete Widget.data(); }
    QWidget* W() const { return Widget.data(); }

private:
    QPointer<QWidget> Widget;
};

// What every control does with its widget; Base is the peer interface of the control's kind.
template <class Base = TControlPeer> class TQtPeer : public Base, public TQtWidgetRef {
public:
    TQtPeer(TControl& owner, QWidget* widget) : TQtWidgetRef(widget), OwnerControl(owner) {
        RegisterControl(widget, &owner);
    }

    TControl& Owner() const { return OwnerControl; }

    void SetBounds(const TRect& bounds) override { W()->setGeometry(ToQRect(bounds)); }
    void SetEnabled(bool enabled) override { W()->setEnabled(enabled); }
    void SetHint(const std::string& hint) override { W()->setToolTip(ToQString(hint)); }
    void SetCursor(TCursor cursor) override {
        W()->setCursor(cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void SetFont(const TFont& font) override { W()->setFont(ToQFont(font)); }
    bool Focused() const override { return W()->hasFocus(); }
    void SetFocus() override { W()->setFocus(Qt::OtherFocusReason); }
    void SetTabStop(bool tabStop) override {
        W()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    void Invalidate(const TRect& rect) override { W()->update(ToQRect(rect)); }

private:
    TControl& OwnerControl;
};

// The widget a new control's widget is placed in: its parent control's.
inline QWidget* ParentWidgetOf(const TControl& control) {
    return control.Parent() != nullptr ? WidgetOf(*control.Parent()) : nullptr;
}

} // namespace tk
