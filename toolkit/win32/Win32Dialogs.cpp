// The Win32 backend's standard boxes: confirmation, input, error and help messages, as dialogs
// of ours made from in-memory templates (the platform's message box would translate them).
#include "toolkit/win32/Win32Dialogs.h"
#include "toolkit/Dialogs.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tk {

namespace {

constexpr int IconId = 100;
constexpr int TextId = 101;
constexpr int EditId = 102;

// What one box shows and what the player answered.
struct TBoxSpec {
    std::string Name;
    std::wstring Caption;
    const wchar_t* Icon = nullptr; // a system icon, or none
    std::wstring Text;
    bool HasEdit = false;
    std::wstring EditText;
    std::vector<std::pair<std::wstring, int>> Buttons; // caption and id, left to right
    int DefaultId = IDOK;
    int CancelId = IDCANCEL; // the answer of Esc and the close box
    int Result = 0;
    bool Done = false;
};

// A dialog template in memory: the header with its font, then the items.
class TDialogTemplate {
public:
    TDialogTemplate(const std::wstring& caption, DWORD style) {
        Dword(style | DS_SETFONT);
        Dword(0); // extended style
        CountAt = Words.size();
        Words.push_back(0); // item count, filled in as items come
        for (int i = 0; i < 4; ++i)
            Words.push_back(0); // place and size: laid out in pixels when it opens
        Words.push_back(0);     // no menu
        Words.push_back(0);     // the standard dialog class
        String(caption);
        Words.push_back(8); // point size
        String(L"MS Sans Serif");
    }

    void Item(DWORD style, int id, WORD classAtom, const std::wstring& text) {
        if (Words.size() % 2 != 0)
            Words.push_back(0); // items start on a DWORD boundary
        Dword(WS_CHILD | WS_VISIBLE | style);
        Dword(0);
        for (int i = 0; i < 4; ++i)
            Words.push_back(0);
        Words.push_back(static_cast<WORD>(id));
        Words.push_back(0xFFFF);
        Words.push_back(classAtom);
        String(text);
        Words.push_back(0); // no creation data
        ++Words[CountAt];
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(Words.data()); }

private:
    void Dword(DWORD value) {
        Words.push_back(LOWORD(value));
        Words.push_back(HIWORD(value));
    }
    void String(const std::wstring& text) {
        for (wchar_t c : text)
            Words.push_back(static_cast<WORD>(c));
        Words.push_back(0);
    }
    std::vector<WORD> Words;
    std::size_t CountAt = 0;
};

constexpr WORD ButtonAtom = 0x0080;
constexpr WORD EditAtom = 0x0081;
constexpr WORD StaticAtom = 0x0082;

// A static control may draw a line a few pixels wider than it measures (a pixel in every
// dozen characters or so): room to spare, so that it neither wraps nor cuts the last word.
SIZE MeasureText(HWND, const std::wstring& text, int maxWidth) {
    SIZE size = tk::MeasureText(DialogFont(), text, maxWidth);
    size.cx += 4 + static_cast<LONG>(text.size()) / 12;
    return size;
}

// Places the box's items in pixels from the texts' measured sizes, and the box in the
// middle of the screen.
void LayOut(HWND dialog, const TBoxSpec& spec) {
    constexpr int margin = 12;
    constexpr int iconSide = 32;
    constexpr int buttonWidth = 75;
    constexpr int buttonHeight = 23;
    constexpr int gap = 6;
    const int textLeft = spec.Icon ? margin + iconSide + margin : margin;
    const SIZE text = MeasureText(dialog, spec.Text, 360);
    const int buttonsWidth = static_cast<int>(spec.Buttons.size()) * (buttonWidth + gap) - gap;
    int contentWidth = std::max<int>(text.cx, spec.HasEdit ? 240 : 0);
    if (spec.HasEdit)
        contentWidth =
            std::max<int>(contentWidth, MeasureText(dialog, spec.Caption, 1 << 16).cx + 40);
    const int clientWidth = std::max(textLeft + contentWidth + margin, buttonsWidth + 2 * margin);
    int bottom = margin + std::max<int>(text.cy, spec.Icon ? iconSide : 0);
    const int textTop =
        spec.Icon && text.cy < iconSide ? margin + (iconSide - text.cy) / 2 : margin;

    const HFONT font = FontOf(DialogFont());
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (HWND icon = GetDlgItem(dialog, IconId)) {
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, spec.Icon)), 0);
        MoveWindow(icon, margin, margin, iconSide, iconSide, FALSE);
    }
    MoveWindow(GetDlgItem(dialog, TextId), textLeft, textTop, text.cx, text.cy, FALSE);
    if (HWND edit = GetDlgItem(dialog, EditId)) {
        const int editHeight = MeasureText(dialog, L"Ag", 1 << 16).cy + 8;
        MoveWindow(edit, textLeft, bottom + gap, clientWidth - textLeft - margin, editHeight,
                   FALSE);
        SendMessageW(edit, EM_LIMITTEXT, InputQueryMaxLength, 0);
        bottom += gap + editHeight;
    }
    const int buttonsTop = bottom + margin;
    int x = (clientWidth - buttonsWidth) / 2;
    for (const auto& [caption, id] : spec.Buttons) {
        MoveWindow(GetDlgItem(dialog, id), x, buttonsTop, buttonWidth, buttonHeight, FALSE);
        x += buttonWidth + gap;
    }
    const int clientHeight = buttonsTop + buttonHeight + margin;
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - w) / 2,
                 area.top + (area.bottom - area.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsAnswer(const TBoxSpec& spec, int id) {
    return std::any_of(spec.Buttons.begin(), spec.Buttons.end(),
                       [id](const auto& button) { return button.second == id; });
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        LayOut(dialog, *reinterpret_cast<TBoxSpec*>(lParam));
        return FALSE; // the focus is placed once the box shows
    }
    auto* spec = reinterpret_cast<TBoxSpec*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (spec == nullptr)
        return FALSE;
    const auto answer = [&](int id) {
        if (spec->HasEdit)
            spec->EditText = Widen(WindowText(GetDlgItem(dialog, EditId)));
        spec->Result = id;
        spec->Done = true;
        WakeMessageLoop();
    };
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        if (id == IDCANCEL && !IsAnswer(*spec, IDCANCEL))
            answer(spec->CancelId); // Esc
        else if (IsAnswer(*spec, id))
            answer(id);
        return TRUE;
    }
    case WM_CLOSE:
        answer(spec->CancelId);
        return TRUE;
    default:
        return FALSE;
    }
}

// Shows the box modally until it is answered; returns the answer (the cancel answer when the
// program is ending).
int RunBox(TBoxSpec& spec) {
    TDialogTemplate dialog(spec.Caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    if (spec.Icon)
        dialog.Item(SS_ICON, IconId, StaticAtom, L"");
    dialog.Item(SS_LEFT | SS_NOPREFIX, TextId, StaticAtom, spec.Text);
    if (spec.HasEdit)
        dialog.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, EditId, EditAtom, L"");
    for (const auto& [caption, id] : spec.Buttons)
        dialog.Item(WS_TABSTOP | (id == spec.DefaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id,
                    ButtonAtom, caption);

    HWND owner = GetActiveWindow();
    HWND box = CreateDialogIndirectParamW(Instance(), dialog.Get(), owner, BoxProc,
                                          reinterpret_cast<LPARAM>(&spec));
    if (box == nullptr)
        return spec.CancelId;
    SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(spec.DefaultId), 0);
    ShowWindow(box, SW_SHOW);
    SetForegroundWindow(box);
    if (spec.HasEdit) {
        HWND edit = GetDlgItem(box, EditId);
        SetWindowTextW(edit, spec.EditText.substr(0, InputQueryMaxLength).c_str());
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
    } else {
        SetFocus(GetDlgItem(box, spec.DefaultId));
    }
    const auto alive = std::make_shared<bool>(true);
    if (!RunModalLoop(
            TModalWindow{box, spec.Name, nullptr}, [&spec] { return spec.Done; }, alive) &&
        !spec.Done)
        spec.Result = spec.CancelId;
    EndModalDisabling(box);
    DestroyWindow(box);
    if (owner != nullptr && IsWindow(owner) && IsWindowVisible(owner))
        SetActiveWindow(owner);
    return spec.Result;
}

} // namespace

void ShowMessageBox(const std::string& name, const std::string& caption, const std::string& text,
                    bool critical) {
    TBoxSpec spec;
    spec.Name = name;
    spec.Caption = Widen(caption);
    spec.Icon = critical ? IDI_HAND : IDI_EXCLAMATION;
    spec.Text = Widen(text);
    spec.Buttons = {{L"OK", IDOK}};
    spec.DefaultId = IDOK;
    spec.CancelId = IDOK;
    RunBox(spec);
}

TModalResult MessageDlgConfirm(const std::string& text, TModalResult defaultButton) {
    TBoxSpec spec;
    spec.Name = ConfirmDialogName;
    spec.Caption = L"Confirm";
    spec.Icon = IDI_QUESTION;
    spec.Text = Widen(text);
    spec.Buttons = {{L"&Yes", IDYES}, {L"&No", IDNO}};
    spec.DefaultId = defaultButton == mrNo ? IDNO : IDYES;
    spec.CancelId = IDNO;
    return RunBox(spec) == IDYES ? mrYes : mrNo;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    TBoxSpec spec;
    spec.Name = InputDialogName;
    spec.Caption = Widen(caption);
    spec.Text = Widen(prompt);
    spec.HasEdit = true;
    spec.EditText = Widen(value);
    spec.Buttons = {{L"OK", IDOK}, {L"Cancel", IDCANCEL}};
    spec.DefaultId = IDOK;
    spec.CancelId = IDCANCEL;
    if (RunBox(spec) != IDOK)
        return false;
    value = Narrow(spec.EditText);
    return true;
}

} // namespace tk
