// The about box: the program's picture and title, a credit line and a clickable e-mail address.
#pragma once

#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

// Shown modally for one showing and destroyed after it.
class TAboutBox : public TForm {
public:
    TAboutBox();

    void OKButtonClick();
    // Hands "mailto:" and the address to the desktop's mail handler.
    void Label1Click();

    TPanel* Panel1;
    TImage* ProgramIcon;
    TImage* Image1;
    TLabel* Label2; // the credit line
    TLabel* Comments;
    TLabel* Label1; // the e-mail address
    TBitBtn* OKButton;
};

// The program's picture the about box shows, read from the working directory like the other
// images.
inline constexpr const char* ProgramPictureFileName = "program.png";

// What the OK button of a box shown for reading does: it ends a modal showing with its own
// result; a box shown without a modal run just closes.
void CloseWithOk(TForm& box);
