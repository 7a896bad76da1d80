// The Win32 backend's help window: the topic list and the current topic laid out by us, with
// word wrap, a vertical scroll bar and links that move between topics.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/Help.h"
#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Common.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

namespace {

// A title longer than any title is cut: it stands on one line in the list and as a heading.
constexpr int MaxShownTitle = 200;

// The first MaxShownTitle characters of a UTF-8 title.
std::string ShownTitle(const std::string& title) {
    int characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80 && characters++ == MaxShownTitle)
            return title.substr(0, i);
    }
    return title;
}
constexpr int ListWidth = 180;
constexpr int Gap = 8;
constexpr int TextMargin = 8;
constexpr int BulletIndent = 16;
constexpr int ParagraphGap = 6;
// A piece of a word broken by characters is never longer than this, so that measuring it
// stays cheap however long the word.
constexpr int MaxPiece = 256;

class TWin32HelpViewerPeer;
TWin32HelpViewerPeer* OpenViewer = nullptr;

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum TFontKind { fkTitle, fkBody, fkLink };

HFONT MakeFont(int height, bool bold, bool underline) {
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    f.lfUnderline = underline ? TRUE : FALSE;
    f.lfCharSet = RUSSIAN_CHARSET;
    lstrcpynW(f.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectW(&f);
}

// A piece of text as measured in a font: its width and each character's advance, with which
// it is drawn exactly as wide as it was measured.
struct TMeasure {
    int Width = 0;
    std::vector<INT> Advances;
};
// Pieces measured in one font, by their text: a topic repeats its words, and each
// measurement asks the system.
using TMeasures = std::unordered_map<std::wstring, TMeasure>;

// One laid-out piece of text.
struct TRun {
    RECT Box;
    const TMeasures::value_type* Piece; // its text and measures, kept in the viewer's cache
    int Link;
    TFontKind Font;
    bool Bullet;
};

class TWin32HelpViewerPeer : public THelpViewerPeer {
public:
    explicit TWin32HelpViewerPeer(THelpViewer& viewer) : Viewer(viewer) {
        Fonts[fkTitle] = MakeFont(-16, true, false);
        Fonts[fkBody] = MakeFont(-11, false, false);
        Fonts[fkLink] = MakeFont(-11, false, true);
        // A window of the main form's, so that it stays with the game.
        HWND owner = nullptr;
        if (ApplicationExists() && Application().MainForm() != nullptr)
            owner = WindowOf(*Application().MainForm());
        RECT frame{0, 0, 560, 400};
        const DWORD style = WS_OVERLAPPEDWINDOW;
        AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
        Window = CreateWindowExW(WS_EX_CONTROLPARENT, OurWindowClass(L"TessellonHelp", HelpProc),
                                 L"", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                 frame.bottom - frame.top, owner, nullptr, Instance(), this);
        List = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                   LBS_NOINTEGRALHEIGHT,
                               0, 0, 0, 0, Window, nullptr, Instance(), nullptr);
        TextView = CreateWindowExW(WS_EX_CLIENTEDGE, OurWindowClass(L"TessellonHelpText", TextProc),
                                   L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, 0, 0, 0,
                                   Window, nullptr, Instance(), this);
        SendMessageW(List, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(DialogFont())), FALSE);
        MarkEscCloses(Window);
        ApplyFormIcons(Window);
        Arrange();
        // Only now may the viewer be read: this peer is made while the viewer is.
        Ready = true;
        OpenViewer = this;
    }
    ~TWin32HelpViewerPeer() override {
        if (OpenViewer == this)
            OpenViewer = nullptr;
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        SetWindowLongPtrW(TextView, GWLP_USERDATA, 0);
        DestroyWindow(Window);
        for (HFONT font : Fonts)
            DeleteObject(font);
    }

    void ShowFile() override {
        // The help's own title, else the program's.
        const std::string& title = Viewer.File().Title();
        SetWindowTextW(Window, Widen(title.empty() ? Application().Title() : title).c_str());
        SendMessageW(List, LB_RESETCONTENT, 0, 0);
        for (const THelpTopic& topic : Viewer.File().Topics()) {
            const std::string title =
                topic.Title.empty() ? std::to_string(topic.Number) : ShownTitle(topic.Title);
            SendMessageW(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(title).c_str()));
        }
    }

    void ShowCurrent() override {
        const auto& topics = Viewer.File().Topics();
        for (std::size_t i = 0; i < topics.size(); ++i) {
            if (topics[i].Number == Viewer.CurrentTopic())
                SendMessageW(List, LB_SETCURSEL, i, 0);
        }
        Scroll = 0;
        // The runs of the topic shown before point into the measures.
        Runs.clear();
        for (TMeasures& measures : Measured)
            measures.clear();
        LayOut();
    }

    void Raise() override {
        ShowWindow(Window, SW_SHOW);
        SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(Window);
    }

    std::string Text() const override { return Plain; }
    bool Visible() const override { return IsWindowVisible(Window) != FALSE; }
    void Close() override { ShowWindow(Window, SW_HIDE); }

    HWND Handle() const { return Window; }
    HWND TextWindow() const { return TextView; }

    // Where the first piece of a link to `topic` shows in the text window, scrolled into
    // view; false when the topic has no such link.
    bool LinkPoint(int topic, POINT& at) {
        for (const TRun& run : Runs) {
            if (run.Link != topic)
                continue;
            ScrollTo(run.Box.top - TextMargin);
            at = POINT{(run.Box.left + run.Box.right) / 2,
                       (run.Box.top + run.Box.bottom) / 2 - Scroll};
            return true;
        }
        return false;
    }

    // The words laid out, as the test driver reports them (see THelpPiece).
    std::vector<THelpPiece> Pieces() const {
        std::vector<THelpPiece> pieces;
        for (const TRun& run : Runs) {
            if (run.Bullet || run.Piece->first.find_first_not_of(L' ') == std::wstring::npos)
                continue;
            int width = 0;
            for (const INT advance : run.Piece->second.Advances)
                width += advance;
            pieces.push_back(THelpPiece{Narrow(run.Piece->first), static_cast<int>(run.Box.top),
                                        static_cast<int>(run.Box.left),
                                        static_cast<int>(run.Box.left) + width});
        }
        return pieces;
    }

    int BodySpace() const { return Spaces[fkBody]; }

    std::vector<std::string> ListTexts() const {
        std::vector<std::string> texts;
        const LRESULT count = SendMessageW(List, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring item(static_cast<std::size_t>(SendMessageW(List, LB_GETTEXTLEN, i, 0)) + 1,
                              L'\0');
            const LRESULT got =
                SendMessageW(List, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            texts.push_back(Narrow(item.data(), static_cast<int>(std::max<LRESULT>(got, 0))));
        }
        return texts;
    }

    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_CLOSE:
            ShowWindow(Window, SW_HIDE);
            return 0;
        case WM_SIZE:
            Arrange();
            return 0;
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(Window, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, BrushOf(ToColorRef(clBtnFace)));
            return 1;
        }
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == List && HIWORD(wParam) == LBN_SELCHANGE) {
                const LRESULT row = SendMessageW(List, LB_GETCURSEL, 0, 0);
                const auto& topics = Viewer.File().Topics();
                if (row >= 0 && static_cast<std::size_t>(row) < topics.size())
                    Viewer.GoToTopic(topics[static_cast<std::size_t>(row)].Number);
            }
            return 0;
        case WM_NEXTDLGCTL: {
            HWND next = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(Window, GetFocus(), wParam != 0);
            if (next)
                SetFocus(next);
            return 0;
        }
        default:
            return DefWindowProcW(Window, message, wParam, lParam);
        }
    }

    LRESULT TextMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT:
            PaintText();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            LayOut();
            return 0;
        case WM_VSCROLL: {
            SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
            GetScrollInfo(TextView, SB_VERT, &info);
            const int line = 16;
            int to = Scroll;
            switch (LOWORD(wParam)) {
            case SB_LINEUP:
                to -= line;
                break;
            case SB_LINEDOWN:
                to += line;
                break;
            case SB_PAGEUP:
                to -= static_cast<int>(info.nPage);
                break;
            case SB_PAGEDOWN:
                to += static_cast<int>(info.nPage);
                break;
            case SB_TOP:
                to = 0;
                break;
            case SB_BOTTOM:
                to = ContentHeight;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                to = info.nTrackPos;
                break;
            default:
                break;
            }
            ScrollTo(to);
            return 0;
        }
        case WM_MOUSEWHEEL:
            ScrollTo(Scroll - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 48);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_DOWN || wParam == VK_UP || wParam == VK_NEXT || wParam == VK_PRIOR) {
                SendMessageW(TextView, WM_VSCROLL,
                             wParam == VK_DOWN   ? SB_LINEDOWN
                             : wParam == VK_UP   ? SB_LINEUP
                             : wParam == VK_NEXT ? SB_PAGEDOWN
                                                 : SB_PAGEUP,
                             0);
                return 0;
            }
            break;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            SetFocus(TextView);
            return 0;
        case WM_LBUTTONUP: {
            const int link = LinkAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (link != 0)
                Viewer.GoToTopic(link);
            return 0;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                POINT p{};
                GetCursorPos(&p);
                ScreenToClient(TextView, &p);
                SetCursor(LoadCursorW(nullptr, LinkAt(p.x, p.y) != 0 ? IDC_HAND : IDC_ARROW));
                return TRUE;
            }
            break;
        default:
            break;
        }
        return DefWindowProcW(TextView, message, wParam, lParam);
    }

private:
    void Arrange() {
        RECT r{};
        GetClientRect(Window, &r);
        const int h = std::max(0, static_cast<int>(r.bottom) - 2 * Gap);
        MoveWindow(List, Gap, Gap, ListWidth, h, TRUE);
        MoveWindow(TextView, Gap + ListWidth + Gap, Gap,
                   std::max(0, static_cast<int>(r.right) - ListWidth - 3 * Gap), h, TRUE);
    }

    int LinkAt(int x, int y) const {
        const POINT p{x, y + Scroll};
        for (const TRun& run : Runs) {
            if (run.Link != 0 && PtInRect(&run.Box, p))
                return run.Link;
        }
        return 0;
    }

    // Lays the current topic out at the text window's width: the title, then each
    // paragraph word-wrapped, bullet items indented behind their bullet.
    void LayOut() {
        Runs.clear();
        Plain.clear();
        if (!Ready)
            return;
        const THelpTopic* topic = Viewer.File().Find(Viewer.CurrentTopic());
        RECT client{};
        GetClientRect(TextView, &client);
        const int right = std::max(static_cast<int>(client.right) - TextMargin, TextMargin + 40);
        HDC dc = MeasuringDc();
        // Each font's line height and space, measured once for the whole topic.
        for (int kind = fkTitle; kind <= fkLink; ++kind) {
            SelectObject(dc, Fonts[kind]);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            LineHeights[kind] = metrics.tmHeight;
            SIZE space{};
            GetTextExtentPoint32W(dc, L" ", 1, &space);
            Spaces[kind] = space.cx;
        }
        Selected = -1;
        int y = TextMargin;
        if (topic != nullptr) {
            Plain = topic->Title;
            LayParagraph(dc, {THelpSpan{ShownTitle(topic->Title), 0}}, fkTitle, TextMargin, right,
                         y);
            y += ParagraphGap;
            for (const THelpParagraph& paragraph : THelpFile::Layout(*topic)) {
                Plain += '\n';
                for (const THelpSpan& span : paragraph.Spans)
                    Plain += span.Text;
                int left = TextMargin;
                if (paragraph.Bullet) {
                    Runs.push_back(TRun{RECT{left, y, left + BulletIndent, y + LineHeights[fkBody]},
                                        &Measure(dc, fkBody, L"\x2022"), 0, fkBody, true});
                    left += BulletIndent;
                }
                LayParagraph(dc, paragraph.Spans, fkBody, left, right, y);
                y += ParagraphGap;
            }
        }
        ContentHeight = y;
        UpdateScrollBar();
        InvalidateRect(TextView, nullptr, TRUE);
    }

    void LayParagraph(HDC dc, const std::vector<THelpSpan>& spans, TFontKind kind, int left,
                      int right, int& y) {
        int x = left;
        int lineHeight = 0;
        for (const THelpSpan& span : spans) {
            const TFontKind font = span.Link != 0 ? fkLink : kind;
            lineHeight = std::max(lineHeight, LineHeights[font]);
            const std::wstring text = Widen(span.Text);
            // A space between two words of a link on one line belongs to the link (it is
            // underlined and answers a click); one where the line breaks does not.
            int spaceFrom = -1;
            std::size_t spaces = 0;
            const auto placeSpace = [&] {
                if (spaceFrom >= 0 && span.Link != 0)
                    AddRun(dc, RECT{spaceFrom, y, x, y + lineHeight}, std::wstring(spaces, L' '),
                           span.Link, font);
                spaceFrom = -1;
                spaces = 0;
            };
            std::size_t at = 0;
            while (at < text.size()) {
                if (text[at] == L' ') {
                    if (x > left) {
                        if (spaceFrom < 0)
                            spaceFrom = x;
                        ++spaces;
                        x += Spaces[font];
                    }
                    ++at;
                    continue;
                }
                std::size_t end = text.find(L' ', at);
                if (end == std::wstring::npos)
                    end = text.size();
                const std::wstring word = text.substr(at, end - at);
                at = end;
                // A word longer than any line is never measured whole: its cost would grow
                // with its length at every line it fills.
                const bool endless = word.size() > static_cast<std::size_t>(MaxPiece);
                const TMeasures::value_type* measured =
                    endless ? nullptr : &Measure(dc, font, word);
                const int width = measured != nullptr ? measured->second.Width : 0;
                if (x > left && (endless || x + width > right)) {
                    x = left;
                    y += lineHeight;
                    spaceFrom = -1; // the line broke at the spaces: they are not drawn
                }
                placeSpace();
                if (!endless && x + width <= right) {
                    Runs.push_back(TRun{RECT{x, y, x + width, y + lineHeight}, measured, span.Link,
                                        font, false});
                    x += width;
                    continue;
                }
                // A word wider than a line is broken by characters, a line's worth at a time.
                Select(dc, font);
                for (std::size_t from = 0; from < word.size();) {
                    const int piece =
                        static_cast<int>(std::min<std::size_t>(word.size() - from, MaxPiece));
                    INT fit = 0;
                    SIZE ignored{};
                    GetTextExtentExPointW(dc, word.c_str() + from, piece, right - x, &fit, nullptr,
                                          &ignored);
                    fit = std::max(fit, 1);
                    const int partWidth =
                        AddRun(dc, RECT{x, y, x, y + lineHeight},
                               word.substr(from, static_cast<std::size_t>(fit)), span.Link, font);
                    from += static_cast<std::size_t>(fit);
                    if (from < word.size()) {
                        x = left;
                        y += lineHeight;
                    } else {
                        x += partWidth;
                    }
                }
            }
        }
        if (lineHeight == 0)
            lineHeight = LineHeights[kind];
        y += lineHeight;
    }

    void Select(HDC dc, TFontKind font) {
        if (Selected != font)
            SelectObject(dc, Fonts[font]);
        Selected = font;
    }

    // The piece of text measured in the font: its width and the advance of each of its
    // characters, so that it is drawn exactly as wide as it was measured.
    const TMeasures::value_type& Measure(HDC dc, TFontKind font, const std::wstring& text) {
        const auto [at, added] = Measured[font].try_emplace(text);
        if (added) {
            Select(dc, font);
            std::vector<INT> ends(text.size());
            INT fit = 0;
            SIZE size{};
            GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 1 << 30, &fit,
                                  ends.data(), &size);
            TMeasure& measure = at->second;
            measure.Width = size.cx;
            measure.Advances.resize(text.size());
            for (std::size_t i = 0; i < text.size(); ++i)
                measure.Advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
        }
        return *at;
    }

    // A run of the text from the box's left, as wide as it measures (the box's right is set
    // to that); returns its width.
    int AddRun(HDC dc, RECT box, const std::wstring& text, int link, TFontKind font) {
        const TMeasures::value_type& measured = Measure(dc, font, text);
        if (box.right == box.left)
            box.right = box.left + measured.second.Width;
        Runs.push_back(TRun{box, &measured, link, font, false});
        return measured.second.Width;
    }

    void UpdateScrollBar() {
        RECT client{};
        GetClientRect(TextView, &client);
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        info.nMin = 0;
        info.nMax = std::max(ContentHeight, 0);
        info.nPage = static_cast<UINT>(client.bottom);
        Scroll =
            std::clamp(Scroll, 0, std::max(0, ContentHeight - static_cast<int>(client.bottom)));
        info.nPos = Scroll;
        SetScrollInfo(TextView, SB_VERT, &info, TRUE);
    }

    void ScrollTo(int to) {
        RECT client{};
        GetClientRect(TextView, &client);
        const int limit = std::max(0, ContentHeight - static_cast<int>(client.bottom));
        to = std::clamp(to, 0, limit);
        if (to == Scroll)
            return;
        Scroll = to;
        UpdateScrollBar();
        InvalidateRect(TextView, nullptr, TRUE);
    }

    void PaintText() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(TextView, &ps);
        RECT client{};
        GetClientRect(TextView, &client);
        // Drawn off the screen first, so that scrolling does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP picture = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1),
                                                 std::max<LONG>(client.bottom, 1));
        HGDIOBJ old = SelectObject(memory, picture);
        FillRect(memory, &client, BrushOf(GetSysColor(COLOR_WINDOW)));
        SetBkMode(memory, TRANSPARENT);
        for (const TRun& run : Runs) {
            const int top = run.Box.top - Scroll;
            if (run.Box.bottom - Scroll < 0 || top > client.bottom)
                continue;
            SelectObject(memory, Fonts[run.Font]);
            SetTextColor(memory, run.Link != 0 ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
            // With the measured advances: Wine draws some letters of the substituted face wider
            // than it measures them, which would run a word into the next one.
            const std::wstring& text = run.Piece->first;
            ExtTextOutW(memory, run.Box.left, top, 0, nullptr, text.c_str(),
                        static_cast<UINT>(text.size()), run.Piece->second.Advances.data());
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(picture);
        DeleteDC(memory);
        EndPaint(TextView, &ps);
    }

    THelpViewer& Viewer;
    HWND Window = nullptr;
    HWND List = nullptr;
    HWND TextView = nullptr;
    HFONT Fonts[3] = {};
    // What the current topic's layout measured in each font: line heights, spaces and pieces.
    int LineHeights[3] = {};
    int Spaces[3] = {};
    TMeasures Measured[3];
    int Selected = -1; // the font of ours last selected into the measuring context
    std::vector<TRun> Runs;
    std::string Plain;
    int ContentHeight = 0;
    int Scroll = 0;
    bool Ready = false;
};

template <LRESULT (TWin32HelpViewerPeer::*Member)(UINT, WPARAM, LPARAM)>
LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* peer = reinterpret_cast<TWin32HelpViewerPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr || peer->Handle() == nullptr || peer->TextWindow() == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        return (peer->*Member)(message, wParam, lParam);
    } catch (...) {
        HandleCurrentException();
        return 0;
    }
}

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch<&TWin32HelpViewerPeer::WindowMessage>(window, message, wParam, lParam);
}

LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch<&TWin32HelpViewerPeer::TextMessage>(window, message, wParam, lParam);
}

} // namespace

std::unique_ptr<THelpViewerPeer> MakeHelpViewerPeer(THelpViewer& viewer) {
    return std::make_unique<TWin32HelpViewerPeer>(viewer);
}

HWND HelpWindow() {
    return OpenViewer != nullptr ? OpenViewer->Handle() : nullptr;
}

std::vector<std::string> HelpListTexts() {
    return OpenViewer != nullptr ? OpenViewer->ListTexts() : std::vector<std::string>{};
}

bool HelpLinkPoint(int topic, HWND& view, POINT& at) {
    if (OpenViewer == nullptr)
        return false;
    view = OpenViewer->TextWindow();
    return OpenViewer->LinkPoint(topic, at);
}

std::vector<THelpPiece> HelpPieces() {
    return OpenViewer != nullptr ? OpenViewer->Pieces() : std::vector<THelpPiece>{};
}

int HelpSpaceAdvance() {
    return OpenViewer != nullptr ? OpenViewer->BodySpace() : 0;
}

void ScrollHelpToEnd() {
    if (OpenViewer != nullptr)
        SendMessageW(OpenViewer->TextWindow(), WM_VSCROLL, SB_BOTTOM, 0);
}
