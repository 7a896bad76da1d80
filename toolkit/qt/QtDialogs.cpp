// The Qt backend's standard dialogs: the Yes/No confirmation box and the one-line input dialog.
#include "toolkit/Dialogs.h"
#include "toolkit/qt/QtCommon.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tk {

TModalResult MessageDlgConfirm(const std::string& text, TModalResult defaultButton) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), ToQString(text),
                    QMessageBox::NoButton);
    box.setObjectName(ConfirmDialogName);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(defaultButton == mrNo ? no : yes);
    box.setEscapeButton(no); // also what the close box answers
    box.exec();
    return box.clickedButton() == yes ? mrYes : mrNo;
}

// `value` supplies the starting text and is written only after OK, which also accepts an empty
// text.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    QDialog dialog;
    dialog.setObjectName(InputDialogName);
    dialog.setWindowTitle(ToQString(caption));
    // CustomizeWindowHint drops the default title bar buttons, leaving only those listed here.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* label = new QLabel(ToQString(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(&dialog);
    edit->setMaxLength(InputQueryMaxLength);
    // Cuts the starting text to the limit set for typing, counted in UTF-16 units.
    edit->setText(ToQString(value).left(InputQueryMaxLength));
    edit->selectAll();

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(label);
    column->addWidget(edit);
    column->addSpacing(8);
    column->addLayout(buttons);

    // Wide enough for a sensible name and the caption, like the platform's own dialog.
    const QFontMetrics metrics(dialog.font());
    // The largest of three widths wins: a caption of 100 pixels and a prompt of 230 give max(240,
    // 180, 254) = 254.
    dialog.setMinimumWidth(std::max({240, metrics.horizontalAdvance(ToQString(caption)) + 80,
                                     metrics.horizontalAdvance(ToQString(prompt)) + 24}));
    dialog.setFixedHeight(dialog.sizeHint().height());
    edit->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = FromQString(edit->text());
    return true;
}

} // namespace tk
