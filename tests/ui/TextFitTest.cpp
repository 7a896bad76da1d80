// Every text of every window fits the room its control gives it, in the font it is drawn in.
#include "GameFixture.h"

#include "toolkit/Canvas.h"

#include <string>
#include <vector>

using namespace tk;

namespace {

// One text and the room it has: from `left` to `right` across, `height` down.
struct TRoom {
    std::string What;
    std::string Text;
    TFont Font;
    int Left;
    int Right;
    int Height;
};

// Room kept left of a radio button's text for its round indicator and the gap after it.
constexpr int RadioIndicator = 20;
// The least gap between two texts side by side: about a space.
constexpr int TextGap = 8;
// A button's caption keeps this much from each edge (its bevel and a margin).
constexpr int ButtonInset = 4;

void ExpectFits(const std::vector<TRoom>& rooms) {
    for (const TRoom& room : rooms) {
        SCOPED_TRACE(room.What + ": " + room.Text);
        const TPoint size = TextExtent(room.Font, room.Text);
        EXPECT_LE(room.Left + size.X, room.Right) << "the text is " << size.X << " wide";
        EXPECT_LE(size.Y, room.Height) << "the text is " << size.Y << " high";
    }
}

// A button's caption, with its glyph at the margin (or centred with it).
TRoom ButtonRoom(const char* what, const TBitBtn& b) {
    const int glyph = b.Glyph().Empty() ? 0 : b.Glyph().Width() + TBitBtn::Spacing;
    const int left = b.Margin() >= 0 ? b.Margin() + glyph : ButtonInset + glyph;
    return TRoom{what, b.Caption(), b.Font(), left, b.Width() - ButtonInset, b.Height()};
}

// A label's caption from its corner to a right edge.
TRoom LabelRoom(const char* what, const TLabel& label, int right, int height) {
    return TRoom{what, label.Caption(), label.Font(), label.Left(), right, height};
}

// A group's caption on its frame's top line, 8 pixels in from either side.
TRoom CaptionRoom(const char* what, const TGroupBox& group) {
    return TRoom{what, group.Caption(), group.Font(), 8, group.Width() - 8, group.Height()};
}

} // namespace

using TextFit = TGameTest;

TEST_F(TextFit, MainMenuTextsFitTheirControls) {
    StartProgram();
    const TForm1& f = *Form1;
    std::vector<TRoom> rooms{
        CaptionRoom("size group", *f.RadioGroup1),
        ButtonRoom("start button", *f.BitBtn1),
        ButtonRoom("hall of fame button", *f.BitBtn2),
    };
    for (int i = 0; i < static_cast<int>(f.RadioGroup1->Items().size()); ++i) {
        const TRect item = f.RadioGroup1->ItemRect(i);
        rooms.push_back(TRoom{"size item", f.RadioGroup1->Items()[i], f.RadioGroup1->Font(),
                              item.Left + RadioIndicator, item.Right, item.Height()});
    }
    ExpectFits(rooms);
}

TEST_F(TextFit, HallOfFameTextsFitTheirControls) {
    auto dialog = MakeForm<TOKBottomDlg>();
    const TOKBottomDlg& d = *dialog;
    const int nameColumn = d.Label2->Left();
    const int timeColumn = d.Label3->Left();
    const int groupRight = d.GroupBox1->Width() - TextGap;
    ExpectFits({
        CaptionRoom("champions group", *d.GroupBox1),
        LabelRoom("beginners", *d.Label1, nameColumn - TextGap, 32),
        LabelRoom("amateurs", *d.Label4, nameColumn - TextGap, 32),
        LabelRoom("professionals", *d.Label7, nameColumn - TextGap, 32),
        LabelRoom("a name", *d.Label2, nameColumn + d.Label2->Width(), d.Label2->Height()),
        LabelRoom("a time", *d.Label3, groupRight, 32),
        LabelRoom("the largest time", *d.Label9, groupRight, 32),
        ButtonRoom("reset button", *d.CancelBtn),
        ButtonRoom("OK button", *d.OKBtn),
    });
    EXPECT_LT(nameColumn + d.Label2->Width(), timeColumn);
}

TEST_F(TextFit, AboutBoxTextsFitTheirControls) {
    auto box = MakeForm<TAboutBox>();
    const TAboutBox& b = *box;
    const int panelInside = b.Panel1->Width() - 2 * 2; // inside the two bevels
    ExpectFits({
        LabelRoom("credit", *b.Label2, panelInside, 16),
        // "E-mail:" fills the room up to the address on one line.
        LabelRoom("e-mail caption", *b.Comments, b.Label1->Left(), b.Comments->Height()),
        LabelRoom("address", *b.Label1, panelInside, 16),
        ButtonRoom("OK button", *b.OKButton),
    });
}

TEST_F(TextFit, GameWindowTextsFitTheirCells) {
    StartProgram();
    StartGame(2, 100);
    // The widest clue and the clock's and champion's numbers.
    const TStringGrid& clues = *Form2->StringGrid2;
    const TStatusBar& bar = *Form2->StatusBar1;
    ExpectFits({
        TRoom{"clue", "15", clues.Font(), 2, clues.DefaultColWidth(), clues.DefaultRowHeight() - 2},
        TRoom{"clock", "9999", bar.Font(), 2, bar.PanelWidth(0) - 2, bar.Height() - 2},
        TRoom{"champion's time", "999", bar.Font(), 2, bar.PanelWidth(2) - 2, bar.Height() - 2},
    });
}
