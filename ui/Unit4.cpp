// The hall of fame dialog: the three champions, one line per field size, and their reset.
#include "ui/Unit4.h"

#include "records/Cp1251.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <array>

using namespace tk;

namespace {

// Name labels keep the width of the column and clip a longer name instead of running
// into the time beside it.
constexpr int NameLabelWidth = 81;
constexpr int NameLabelHeight = 13;

// Names are stored in code page 1251 (the win sequence converts them on entry), while captions
// take UTF-8, so they are converted back here.
std::string NameText(const TChampion& champion) {
    return Cp1251ToUtf8(champion.Name);
}

} // namespace

// NameLabels and TimeLabels copy the label pointers by line, so the labels must be declared before
// both arrays in the class: members initialise in declaration order.
TOKBottomDlg::TOKBottomDlg()
    : GroupBox1(new TGroupBox(this)), Label1(new TLabel(GroupBox1)), Label2(new TLabel(GroupBox1)),
      Label3(new TLabel(GroupBox1)), Label4(new TLabel(GroupBox1)), Label5(new TLabel(GroupBox1)),
      Label6(new TLabel(GroupBox1)), Label7(new TLabel(GroupBox1)), Label8(new TLabel(GroupBox1)),
      Label9(new TLabel(GroupBox1)), CancelBtn(new TBitBtn(this)),
      OKBtn(new TBitBtn(this)), NameLabels{Label2, Label5, Label8}, TimeLabels{Label3, Label6,
                                                                               Label9} {
    SetBorderStyle(bsDialog);
    SetCaption("Доска почета");
    SetFont(FormFont());
    SetClientSize(313, 176);
    SetPosition(poScreenCenter);

    GroupBox1->SetBounds(8, 8, 297, 121);
    GroupBox1->SetCaption("Чемпионы по категориям");

    const std::array<TLabel*, CategoryCount> titles{Label1, Label4, Label7};
    titles[0]->SetCaption("Новички:");
    titles[1]->SetCaption("Любители:");
    titles[2]->SetCaption("Профессионылы:");
    for (int line = 0; line < CategoryCount; ++line) {
        // Lines start at 24, 56 and 88; the last name label ends at 101, inside the group box's
        // height of 121.
        const int top = 24 + 32 * line;
        titles[line]->SetPosition(24, top);
        // With automatic sizing off the name ends at 128 + 81 = 209, leaving 7 pixels before the
        // time at 216.
        NameLabels[line]->SetAutoSize(false);
        NameLabels[line]->SetBounds(128, top, NameLabelWidth, NameLabelHeight);
        TimeLabels[line]->SetPosition(216, top);
    }
    // Default champions fill the labels until Bind supplies the real ones.
    ShowChampions(TChampions{});

    CancelBtn->SetBounds(63, 140, 114, 25);
    CancelBtn->SetCaption("Сброс результатов");
    OKBtn->SetBounds(192, 140, 114, 25);
    OKBtn->SetCaption("OК");
    OKBtn->SetDefault(true);
    SetTabOrder({OKBtn, CancelBtn});
    SetActiveControl(OKBtn);

    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

// Keeps addresses, not copies: both objects must outlive the dialog, and a reset writes straight
// through to them.
void TOKBottomDlg::Bind(TChampions& champions, std::uint8_t& recordsChanged) {
    Champions = &champions;
    RecordsChanged = &recordsChanged;
    ShowChampions(champions);
}

void TOKBottomDlg::ShowChampions(const TChampions& champions) {
    for (int category = 1; category <= CategoryCount; ++category) {
        NameLabels[category - 1]->SetCaption(NameText(champions[category]));
        TimeLabels[category - 1]->SetCaption(std::to_string(champions[category].Time));
    }
}

void TOKBottomDlg::CancelBtnClick() {
    // The labels show the defaults at once; the dialog stays open.
    if (Champions != nullptr && RecordsChanged != nullptr)
        ResetChampions(*Champions, *RecordsChanged);
    // Uses fresh defaults rather than *Champions, so it also works on a dialog that was never
    // bound.
    ShowChampions(TChampions{});
}

// Closing applies nothing: a reset has already taken effect when its button was clicked.
void TOKBottomDlg::OKBtnClick() {
    CloseWithOk(*this);
}
