// The about box: the program's picture and title, a credit line and a clickable e-mail address.
#pragma once

#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

// Shown modally for one showing and destroyed after it.
class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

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

// The pictures the about box shows, read from the working directory like the other images.
inline constexpr const char* ProgramPictureFileName = "program.png";
inline constexpr const char* TitlePictureFileName = "title.png";
