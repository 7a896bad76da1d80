// The main menu window: size choice, start and hall of fame buttons; owns the board, the
// champions and the images for the whole run.
#pragma once

#include "core/Board.h"
#include "core/Random.h"
#include "records/Champions.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/RadioGroup.h"

#include <array>

// The four pictures a field cell can show.
enum TCellImage { ciUp, ciDown, ciChecked, ciEmpty };
constexpr int CellImageCount = 4;
// The sector menu has one set of nine pictures: 0 idle, k with sector k pressed.
constexpr int MenuSetCount = 1;
constexpr int MenuImageCount = 9;

class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    void BitBtn1Click();
    void BitBtn2Click();

    // The picture for a field cell: the loaded one, or a plain built-in stand-in of the
    // same size when its file could not be loaded, so the field stays playable.
    const TBitmap& CellImage(TCellImage image) const;
    // Sector menu picture k of the one set, or a plain built-in stand-in when its file
    // could not be loaded, so the menu's commands stay visible.
    const TBitmap& MenuImage(int image) const;

    TImage* Image1;
    TRadioGroup* RadioGroup1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

    TBoard Board;
    TRandom Random; // the one generator of the run, reseeded at each new puzzle
    TChampions Champions;
    std::array<TBitmap, CellImageCount> CellImages;
    std::array<std::array<TBitmap, MenuImageCount>, MenuSetCount> MenuImages;

protected:
    void FormCreate() override;
    void FormClose(TCloseAction& action) override;

private:
    void LoadImages();
    std::array<TBitmap, CellImageCount> StandIns;
    std::array<TBitmap, MenuImageCount> MenuStandIns;
};

// The main menu window of the run (set while it exists).
extern TForm1* Form1;
