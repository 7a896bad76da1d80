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
class TOKBottomDlg : public TForm {
public:
    TOKBottomDlg();

    // Fills the labels from the table and remembers the table and the flag for a reset;
    // both must outlive the dialog.
    void Bind(TChampions& champions, std::uint8_t& recordsChanged);

    void CancelBtnClick();
    void OKBtnClick();

    TGroupBox* GroupBox1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TBitBtn* CancelBtn;
    TBitBtn* OKBtn;

private:
    // Writes the three champions into the name and time labels.
    void ShowChampions(const TChampions& champions);
    // Not owned: the main menu window owns the table and the game window the flag.
    TChampions* Champions = nullptr;
    std::uint8_t* RecordsChanged = nullptr;
    // The name and time labels of categories 1..3, in that order.
    std::array<TLabel*, CategoryCount> NameLabels;
    std::array<TLabel*, CategoryCount> TimeLabels;
};
