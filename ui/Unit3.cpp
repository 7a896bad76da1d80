// The about box: the program's picture and title, a credit line and a clickable e-mail address.
#include "ui/Unit3.h"

#include "toolkit/Font.h"
#include "toolkit/Shell.h"

#include <QColor>
#include <QPixmap>

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent), Panel1(new TPanel(this)), ProgramIcon(new TImage(Panel1)),
      Image1(new TImage(Panel1)), Label2(new TLabel(Panel1)), Comments(new TLabel(Panel1)),
      Label1(new TLabel(Panel1)), OKButton(new TBitBtn(this)) {
    SetBorderStyle(bsDialog);
    SetCaption(QStringLiteral("О Программе"));
    SetFont(MakeFont(QStringLiteral("MS Sans Serif"), -11));
    SetClientSize(329, 183);
    SetPosition(poScreenCenter);

    Panel1->SetBounds(8, 8, 313, 129);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);

    // A picture that is missing leaves its place empty: they decorate, the game needs neither.
    ProgramIcon->SetBounds(8, 8, 50, 68);
    ProgramIcon->SetStretch(true);
    ProgramIcon->SetTransparent(true);
    ProgramIcon->SetPicture(QPixmap(QString::fromLatin1(ProgramPictureFileName)));

    Image1->SetBounds(64, 8, 240, 56);
    Image1->SetTransparent(true);
    Image1->SetAutoSize(true);
    Image1->SetPicture(QPixmap(QString::fromLatin1(TitlePictureFileName)));

    Label2->SetPosition(8, 80);
    Label2->SetCaption(QStringLiteral("Tessellon — головоломка для любителей логики"));

    // Wrapped within the room up to the address, which "E-mail:" fills on one line.
    Comments->SetWordWrap(true);
    Comments->SetBounds(72, 96, 112 - 72, 13);
    Comments->SetCaption(QStringLiteral("E-mail:"));

    Label1->SetPosition(112, 96);
    Label1->SetCaption(QStringLiteral("tessellon@example.org"));
    Label1->SetFontColor(QColor(0, 0, 255));
    Label1->SetCursorShape(Qt::PointingHandCursor);

    OKButton->SetBounds(127, 148, 75, 25);
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetDefault(true);
    SetActiveControl(OKButton);

    connect(OKButton, &TBitBtn::Click, this, &TAboutBox::OKButtonClick);
    connect(Label1, &TLabel::Click, this, &TAboutBox::Label1Click);
}

void TAboutBox::OKButtonClick() {
    // OK ends a modal showing with its own result; a box shown without a modal run just closes.
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TAboutBox::Label1Click() {
    // Whether a mail program opens is the desktop's matter, not the game's.
    ShellOpen(QStringLiteral("mailto:") + Label1->Caption());
}
