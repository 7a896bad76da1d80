// The program's entry: the application, its help file, the four windows and the message loop.
#include "toolkit/Application.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.SetTitle("Tessellon");
    application.SetDesktopName(TESSELLON_APP_ID);
    application.SetIcon({"icon.png"});
    application.SetHelpFile(HelpFileName);
    CreateForms(application);
    return application.Run();
}
