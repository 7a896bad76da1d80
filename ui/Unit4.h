// The hall of fame dialog: the three champions, one line per field size, and their reset.
#pragma once

#include "records/Champions.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"

#include <array>
#include <cstdint>

// Shown modally for one showing and destroyed after it. It shows the table it is bound to,
// and its reset button resets that same table and raises the owner's RecordsChanged flag.
class TOKBottomDlg : public tk::TForm {
public:
    TOKBottomDlg();

    // Fills the labels from the table and remembers the table and the flag for a reset;
    // both must outlive the dialog.
    void Bind(TChampions& champions, std::uint8_t& recordsChanged);

    void CancelBtnClick();
    void OKBtnClick();

    tk::TGroupBox* GroupBox1;
    tk::TLabel* Label1;
    tk::TLabel* Label2;
    tk::TLabel* Label3;
    tk::TLabel* Label4;
    tk::TLabel* Label5;
    tk::TLabel* Label6;
    tk::TLabel* Label7;
    tk::TLabel* Label8;
    tk::TLabel* Label9;
    tk::TBitBtn* CancelBtn;
    tk::TBitBtn* OKBtn;

private:
    // Writes the three champions into the name and time labels.
    void ShowChampions(const TChampions& champions);
    // Not owned: the main menu window owns the table and the game window the flag.
    TChampions* Champions = nullptr;
    std::uint8_t* RecordsChanged = nullptr;
    // The name and time labels of categories 1..3, in that order.
    std::array<tk::TLabel*, CategoryCount> NameLabels;
    std::array<tk::TLabel*, CategoryCount> TimeLabels;
};
