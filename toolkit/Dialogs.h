// The standard dialogs: the Yes/No confirmation box and the one-line input dialog.
#pragma once

#include "toolkit/Form.h"

#include <string>

namespace tk {

// Names of the standard modal windows, by which tests tell them apart.
inline constexpr const char* ConfirmDialogName = "ConfirmDialog";
inline constexpr const char* InputDialogName = "InputDialog";
inline constexpr const char* ErrorBoxName = "ErrorBox";
inline constexpr const char* HelpMessageBoxName = "HelpMessageBox";

// Longest text the input dialog accepts, in characters.
inline constexpr int InputQueryMaxLength = 255;

// Asks a question (plain text) in a modal box with caption "Confirm", a question-mark icon
// and the buttons "&Yes" and "&No". The default button (mrYes or mrNo), which has the focus
// and answers Enter, is `defaultButton`; Esc and the close box answer No.
// Returns mrYes or mrNo.
TModalResult MessageDlgConfirm(const std::string& text, TModalResult defaultButton = mrYes);

// Asks for one line of text in a modal dialog: caption, prompt (plain text), an edit that
// starts with `value` and takes at most 255 characters, and the buttons "OK" (the default)
// and "Cancel". On OK stores the text in `value` and returns true; Cancel, Esc and the
// close box leave `value` unchanged and return false.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

} // namespace tk
