// The main menu window: size choice, start and hall of fame buttons; owns the board, the
// champions and the images for the whole run.
#pragma once

#include "core/Board.h"
#include "core/Random.h"
#include "records/Champions.h"
#include "records/ChampionsFile.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/Types.h"

#include <array>
#include <chrono>
#include <string>

// The four pictures a field cell can show.
enum TCellImage { ciUp, ciDown, ciChecked, ciEmpty };
constexpr int CellImageCount = 4;
// The sector menu's nine pictures: 0 idle, k with sector k pressed.
constexpr int MenuImageCount = 9;
// The sector menu is a square of this side, as its pictures are.
constexpr int MenuSide = 69;

// The font of every window: the classic dialog face at 11 pixels, bold where asked.
inline tk::TFont FormFont(bool bold = false) {
    return tk::TFont{"MS Sans Serif", -11, bold, tk::fcRussian};
}

// Files of the working directory that more than one window reads.
inline constexpr const char* HelpFileName = "tsl.hlp";
inline constexpr const char* TitlePictureFileName = "title.png";

// A decoration picture of a window, or an empty one when its file is missing or damaged:
// the pictures are data, so a missing one just leaves its place empty.
tk::TBitmap Decoration(const char* fileName);

class TForm1 : public tk::TForm {
public:
    TForm1();
    ~TForm1() override;

    void FormCreate();
    void FormClose(tk::TCloseAction& action);
    void BitBtn1Click();
    void BitBtn2Click();
    // Called after the champions changed: where the program may end without a close (a
    // page's tab closed or reloaded), stores them at once as the close would. A failure is
    // shown in the error box; the changes stay for the next save.
    void KeepChampions();

    // The picture for a field cell: the loaded one, or a plain built-in stand-in of the
    // same size when its file could not be loaded, so the field stays playable.
    const tk::TBitmap& CellImage(TCellImage image) const;
    // Sector menu picture k, or a plain built-in stand-in when its file could not be
    // loaded, so the menu's commands stay visible.
    const tk::TBitmap& MenuImage(int image) const;

    tk::TImage* Image1;
    tk::TRadioGroup* RadioGroup1;
    tk::TBitBtn* BitBtn1;
    tk::TBitBtn* BitBtn2;

    TBoard Board;
    TRandom Random; // the one generator of the run, reseeded at each new puzzle
    TChampions Champions;
    std::array<tk::TBitmap, CellImageCount> CellImages;
    std::array<tk::TBitmap, MenuImageCount> MenuImages;
    // How long the save at closing waits for a lock that another game holds (tests shorten
    // it); the windows keep being drawn meanwhile.
    std::chrono::milliseconds SaveLockWait = SaveLockWaitLimit;

private:
    void LoadImages();
    // The save of the champions' changes, at closing or kept at once; marks Saving meanwhile.
    void SaveChampionsNow();
    // A save at closing has failed once: the next failure asks whether to leave without it.
    bool SaveFailed = false;
    // A save is under way (it may be waiting for the lock).
    bool Saving = false;
    // Drawn only when a file failed: a normal start never needs them.
    mutable std::array<tk::TBitmap, CellImageCount> StandIns;
    mutable std::array<tk::TBitmap, MenuImageCount> MenuStandIns;
};

// The main menu window of the run (set while it exists).
extern TForm1* Form1;

namespace tk {
class TApplication;
} // namespace tk
// Makes the program's four windows in their order: the main menu at once; the game window,
// the about box and the hall of fame dialog, which the first sight does not show, just
// after the main menu's first frame and before any input is handled.
void CreateForms(tk::TApplication& application);
