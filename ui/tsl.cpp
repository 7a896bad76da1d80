// The program's entry: the application, its help file, the four windows and the message loop.
#include "toolkit/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.SetTitle("Tessellon");
    application.SetDesktopName(TESSELLON_APP_ID);
    application.SetIcon({"icon.png"});
    application.SetHelpFile(HelpFileName);
    application.CreateForm<TForm1>();
    application.CreateForm<TForm2>();
    application.CreateForm<TAboutBox>();
    application.CreateForm<TOKBottomDlg>();
    return application.Run();
}
