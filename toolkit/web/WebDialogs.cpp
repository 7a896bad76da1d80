// The web backend's standard windows: the message boxes, the Yes/No confirmation and the
// one-line input dialog, each a <dialog> shown modally over the page's own backdrop and run
// in a nested loop until the player answers it.
#include "toolkit/Dialogs.h"
#include "toolkit/web/WebPeer.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tk {

namespace {

// The page's JavaScript is kept as written: the formatter would take it for C++.
// clang-format off

// Builds and opens the box: a title bar with the caption and a close box, the icon (0 none,
// 1 question, 2 error, 3 warning), the text, the edit (when `edit`), and the buttons (their
// captions parted by 0x1f, "&" marking a mnemonic) centred in a row. Enter answers the
// focused button or the default one, Esc, the close box and the page's own close request
// the cancel one, Alt with a mnemonic its button. The answer (a button's index) is kept on
// the element for tk_box_answer, and wakes the loop. Fills `out` with the handles of the
// box, the edit (0: none), the close box and each button.
EM_JS(void, tk_box_open, (const char* captionText, int icon, const char* message,
                          const char* buttonList, int defaultIndex, int cancelIndex, int edit,
                          const char* value, int maxLength, const char* font, const char* face,
                          int* out), {
    var tk = Module.tk;
    var make = function (tag, cls, parent) {
        var el = document.createElement(tag);
        if (cls) el.className = cls;
        parent.appendChild(el);
        return el;
    };
    var styled = function (el, styles) {
        for (var p in styles) el.style.setProperty(p, styles[p]);
        return el;
    };
    // Framed as the page's forms are (their title bar, close box and buttons are the page's
    // style sheet's), laid out by the page from the texts' sizes.
    var box = styled(document.createElement('dialog'), {
        'padding': '0', 'margin': 'auto', 'border': '1px solid #767676', 'background': UTF8ToString(face),
        'color': '#000000', 'font': UTF8ToString(font), 'box-shadow': '0 2px 10px rgba(0,0,0,.35)',
        'max-width': 'none', 'overflow': 'hidden'
    });
    box.className = 'tk-box';
    box.tkAnswer = -1;
    var title = styled(make('div', 'tk-title', box), {
        'display': 'flex', 'align-items': 'stretch', 'height': '22px', 'box-sizing': 'border-box'
    });
    var caption = styled(make('span', 'tk-caption', title), {
        'flex': '1', 'padding': '4px 8px 0', 'white-space': 'pre'
    });
    caption.textContent = UTF8ToString(captionText);
    var close = styled(make('button', 'tk-close', title), { 'flex': 'none', 'padding': '0' });
    close.type = 'button';
    close.tabIndex = -1;
    close.textContent = String.fromCharCode(0xd7); // in the page's face, whatever the browser has

    var body = styled(make('div', 'tk-body', box), {
        'display': 'flex', 'align-items': 'flex-start', 'gap': '12px', 'padding': '12px'
    });
    var icons = [null,
        '<circle cx="16" cy="16" r="15" fill="#1f5fbf" stroke="#0d3a80"/>' +
        '<text x="16" y="23" text-anchor="middle" font-family="Liberation Sans, Arial, sans-serif" font-weight="bold" font-size="22" fill="#ffffff">?</text>',
        '<circle cx="16" cy="16" r="15" fill="#d62a2a" stroke="#8a1010"/>' +
        '<path d="M10 10 L22 22 M22 10 L10 22" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>',
        '<path d="M16 2 L31 29 L1 29 Z" fill="#f5c400" stroke="#8a6d00" stroke-linejoin="round"/>' +
        '<text x="16" y="26" text-anchor="middle" font-family="Liberation Sans, Arial, sans-serif" font-weight="bold" font-size="20" fill="#000000">!</text>'];
    var column = styled(make('div', "", body), {
        'display': 'flex', 'flex-direction': 'column', 'gap': '6px', 'min-height': icon ? '32px' : '0',
        'justify-content': 'center'
    });
    if (icons[icon]) {
        var picture = styled(make('div', 'tk-icon', body), { 'width': '32px', 'height': '32px', 'flex': 'none' });
        picture.innerHTML = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">' + icons[icon] + '</svg>';
        body.insertBefore(picture, column);
    }
    var text = styled(make('p', 'tk-text', column), {
        'margin': '0', 'white-space': 'pre-wrap', 'max-width': '360px', 'overflow-wrap': 'anywhere'
    });
    text.textContent = UTF8ToString(message);
    var input = null;
    if (edit) {
        input = styled(make('input', 'tk-edit', column), {
            'min-width': '240px', 'height': '22px', 'box-sizing': 'border-box', 'font': 'inherit',
            'margin': '0'
        });
        input.type = 'text';
        input.maxLength = maxLength;
        input.value = UTF8ToString(value).slice(0, maxLength);
    }

    var row = styled(make('div', 'tk-buttons', box), {
        'display': 'flex', 'justify-content': 'center', 'gap': '6px', 'padding': '0 12px 12px'
    });
    var buttons = [], mnemonics = [];
    UTF8ToString(buttonList).split(String.fromCharCode(31)).forEach(function (shown, i) {
        var button = styled(make('button', 'tk-button', row), {
            'width': '75px', 'height': '23px', 'padding': '0'
        });
        button.type = 'button';
        var key = "";
        // "&x" underlines x and makes it the button's key; "&&" is an ampersand.
        for (var at = 0; at < shown.length; at++) {
            var c = shown[at];
            if (c === '&' && at + 1 < shown.length) {
                c = shown[++at];
                if (c !== '&' && !key) {
                    key = c.toLowerCase();
                    make('u', "", button).textContent = c;
                    continue;
                }
            }
            button.appendChild(document.createTextNode(c));
        }
        if (i === defaultIndex) button.classList.add('tk-default');
        buttons.push(button);
        mnemonics.push(key);
    });

    var h = tk.adopt(box);
    var answer = function (index) {
        if (box.tkAnswer >= 0) return;
        box.tkAnswer = index;
        tk.push([0, h, 0, 0, 0, 0]);
    };
    buttons.forEach(function (button, i) {
        button.addEventListener('click', function (e) { e.stopPropagation(); answer(i); });
    });
    close.addEventListener('click', function (e) { e.stopPropagation(); answer(cancelIndex); });
    // The page closes a modal <dialog> of its own on Esc: it answers as Esc does instead.
    box.addEventListener('cancel', function (e) { e.preventDefault(); answer(cancelIndex); });
    box.addEventListener('close', function () { answer(cancelIndex); });
    // A press on the backdrop (or the box's own background) leaves the focus where it is, as
    // a press beside a modal window does on the desktop.
    box.addEventListener('mousedown', function (e) { if (e.target === box) e.preventDefault(); });
    // The box's keys are its own: the page's listener for the forms never sees them.
    box.addEventListener('keydown', function (e) {
        e.stopPropagation();
        var k = e.key;
        if (k === 'Enter' || k === 'NumpadEnter') {
            e.preventDefault();
            var focused = buttons.indexOf(document.activeElement);
            answer(focused >= 0 ? focused : defaultIndex);
        } else if (k === 'Escape') {
            e.preventDefault();
            answer(cancelIndex);
        } else if (e.altKey && k.length === 1 && mnemonics.indexOf(k.toLowerCase()) >= 0) {
            e.preventDefault();
            answer(mnemonics.indexOf(k.toLowerCase()));
        }
    });

    document.body.appendChild(box);
    box.showModal();
    if (input) {
        input.focus();
        input.select();
    } else if (buttons[defaultIndex]) {
        buttons[defaultIndex].focus();
    }
    HEAP32[out >> 2] = h;
    HEAP32[(out >> 2) + 1] = input ? tk.adopt(input) : 0;
    HEAP32[(out >> 2) + 2] = tk.adopt(close);
    for (var i = 0; i < buttons.length; i++) HEAP32[(out >> 2) + 3 + i] = tk.adopt(buttons[i]);
});

EM_JS(int, tk_box_answer, (int h), {
    var box = Module.tk.els[h];
    return box ? box.tkAnswer : -2;
});

// The edit's text (malloc'ed, for the caller to free).
EM_JS(char*, tk_box_value, (int h), {
    var text = Module.tk.els[h].value;
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Closes the box (answered: its close event changes nothing).
EM_JS(void, tk_box_close, (int h), {
    var box = Module.tk.els[h];
    if (box.open) box.close();
});

// clang-format on

// What one box shows, and the answer: the index of its button.
struct TBoxSpec {
    std::string Name;
    std::string Caption;
    int Icon = 0;
    std::string Text;
    std::vector<std::string> Buttons; // captions, left to right
    int Default = 0;
    int Cancel = 0; // the answer of Esc and the close box
    bool HasEdit = false;
    std::string EditText;
};

enum { NoIcon, QuestionIcon, ErrorIcon, WarningIcon };

// Shows the box modally until it is answered, registered as the innermost modal run for
// the while; returns the button's index (and the edit's text in spec.EditText).
int RunBox(TBoxSpec& spec) {
    std::string buttons;
    for (const std::string& caption : spec.Buttons)
        buttons += (buttons.empty() ? "" : "\x1f") + caption;
    std::vector<int> handles(3 + spec.Buttons.size());
    const TFont font; // the forms' own
    web::Prepare();
    tk_box_open(spec.Caption.c_str(), spec.Icon, spec.Text.c_str(), buttons.c_str(), spec.Default,
                spec.Cancel, spec.HasEdit ? 1 : 0, spec.EditText.c_str(), InputQueryMaxLength,
                web::Css(font).c_str(), web::Css(clBtnFace).c_str(), handles.data());

    TWebModal run;
    run.Name = spec.Name;
    run.Caption = spec.Caption;
    run.Texts = {spec.Text};
    for (std::size_t i = 0; i < spec.Buttons.size(); ++i)
        run.Buttons.push_back(TWebModal::TButton{spec.Buttons[i], handles[3 + i]});
    run.Frame = handles[0];
    run.Edit = handles[1];
    run.EditMaxLength = spec.HasEdit ? InputQueryMaxLength : 0;

    // Whatever ends the run, the box goes and its handles with it.
    struct TClosing {
        TWebModal& Run;
        const std::vector<int>& Handles;
        ~TClosing() {
            PopModal(Run);
            tk_box_close(Handles[0]);
            for (std::size_t i = 1; i < Handles.size(); ++i) {
                if (Handles[i] != 0)
                    web::ForgetElement(Handles[i]);
            }
            web::DestroyElement(Handles[0]);
        }
    } closing{run, handles};
    PushModal(run);

    int answer = -1;
    while ((answer = tk_box_answer(run.Frame)) == -1)
        RunLoopOnce(50);
    if (answer < 0) // the box went from the page unanswered
        return spec.Cancel;
    if (spec.HasEdit) {
        char* text = tk_box_value(run.Edit);
        spec.EditText = text;
        std::free(text);
    }
    return answer;
}

} // namespace

void ShowMessageBox(const std::string& name, const std::string& caption, const std::string& text,
                    bool critical) {
    TBoxSpec spec;
    spec.Name = name;
    spec.Caption = caption;
    spec.Icon = critical ? ErrorIcon : WarningIcon;
    spec.Text = text;
    spec.Buttons = {"OK"};
    RunBox(spec);
}

TModalResult MessageDlgConfirm(const std::string& text, TModalResult defaultButton) {
    TBoxSpec spec;
    spec.Name = ConfirmDialogName;
    spec.Caption = "Confirm";
    spec.Icon = QuestionIcon;
    spec.Text = text;
    spec.Buttons = {"&Yes", "&No"};
    spec.Default = defaultButton == mrNo ? 1 : 0;
    spec.Cancel = 1;
    return RunBox(spec) == 0 ? mrYes : mrNo;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    TBoxSpec spec;
    spec.Name = InputDialogName;
    spec.Caption = caption;
    spec.Text = prompt;
    spec.Buttons = {"OK", "Cancel"};
    spec.Cancel = 1;
    spec.HasEdit = true;
    spec.EditText = value;
    if (RunBox(spec) != 0)
        return false;
    value = spec.EditText;
    return true;
}

} // namespace tk
