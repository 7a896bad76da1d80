// The about box: the program's picture and title, a credit line and a clickable e-mail address.
#pragma once

#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

// Shown modally for one showing and destroyed after it.
class TAboutBox : public tk::TForm {
public:
    TAboutBox();

    void OKButtonClick();
    // Hands "mailto:" and the address to the desktop's mail handler.
    void Label1Click();

    tk::TPanel* Panel1;
    tk::TImage* ProgramIcon;
    tk::TImage* Image1;
    tk::TLabel* Label2; // the credit line
    tk::TLabel* Comments;
    tk::TLabel* Label1; // the e-mail address
    tk::TBitBtn* OKButton;
};

// The program's picture the about box shows, read from the working directory like the other
// images.
inline constexpr const char* ProgramPictureFileName = "program.png";

// What the OK button of a box shown for reading does: it ends a modal showing with its own
// result; a box shown without a modal run just closes.
void CloseWithOk(tk::TForm& box);
