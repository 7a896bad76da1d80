// The program's entry: the folder it works in, the application, its help file, the four
// windows and the message loop.
#include "toolkit/Application.h"
#include "ui/GameFolder.h"
#include "ui/Unit1.h"

using namespace tk;

int main(int argc, char** argv) {
    // Before anything is read from the working directory (the icon, the champions, the
    // pictures).
    EnterGameFolder(ExecutableFolder());
    TApplication application(argc, argv);
    application.SetTitle("Tessellon");
    application.SetDesktopName(TESSELLON_APP_ID);
    application.SetIcon({"icon.png"});
    application.SetHelpFile(HelpFileName);
    CreateForms(application);
    return application.Run();
}
