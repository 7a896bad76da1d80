// The about box: the program's picture and title, a credit line and a clickable e-mail address.
#include "ui/Unit3.h"

#include "toolkit/Shell.h"
#include "ui/Unit1.h"

using namespace tk;

void CloseWithOk(TForm& box) {
    if (box.Modal())
        box.SetModalResult(mrOk);
    else
        box.Close();
}

TAboutBox::TAboutBox()
    : Panel1(new TPanel(this)), ProgramIcon(new TImage(Panel1)), Image1(new TImage(Panel1)),
      Label2(new TLabel(Panel1)), Comments(new TLabel(Panel1)), Label1(new TLabel(Panel1)),
      OKButton(new TBitBtn(this)) {
    SetBorderStyle(bsDialog);
    SetCaption("О Программе");
    SetFont(FormFont());
    SetClientSize(329, 183);
    SetPosition(poScreenCenter);

    Panel1->SetBounds(8, 8, 313, 129);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);

    // The pictures decorate; the game needs neither.
    ProgramIcon->SetBounds(8, 8, 50, 68);
    ProgramIcon->SetStretch(true);
    ProgramIcon->SetTransparent(true);
    ProgramIcon->SetPicture(Decoration(ProgramPictureFileName));

    Image1->SetBounds(64, 8, 240, 56);
    Image1->SetTransparent(true);
    Image1->SetAutoSize(true);
    Image1->SetPicture(Decoration(TitlePictureFileName));

    Label2->SetPosition(8, 80);
    Label2->SetCaption("Tessellon — головоломка для любителей логики");

    // Wrapped within the room up to the address, which "E-mail:" fills on one line.
    Comments->SetWordWrap(true);
    Comments->SetBounds(72, 96, 112 - 72, 13);
    Comments->SetCaption("E-mail:");

    Label1->SetPosition(112, 96);
    Label1->SetCaption("tessellon@example.org");
    Label1->SetFontColor(clBlue);
    Label1->SetCursor(crHandPoint);

    OKButton->SetBounds(127, 148, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    SetActiveControl(OKButton);

    OKButton->OnClick = [this] { OKButtonClick(); };
    Label1->OnClick = [this] { Label1Click(); };
}

void TAboutBox::OKButtonClick() {
    CloseWithOk(*this);
}

void TAboutBox::Label1Click() {
    // Whether a mail program opens is the desktop's matter, not the game's.
    ShellOpen("mailto:" + Label1->Caption());
}
