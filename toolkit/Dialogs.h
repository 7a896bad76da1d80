// The standard dialogs: the Yes/No confirmation box and the one-line input dialog.
#pragma once

#include "toolkit/Form.h"

#include <QString>

// Object names of the dialogs' widgets, so that tests and styles can find them.
inline constexpr const char* ConfirmDialogName = "ConfirmDialog";
inline constexpr const char* ConfirmYesButtonName = "YesButton";
inline constexpr const char* ConfirmNoButtonName = "NoButton";
inline constexpr const char* InputDialogName = "InputDialog";
inline constexpr const char* InputPromptName = "InputPrompt";
inline constexpr const char* InputEditName = "InputEdit";
inline constexpr const char* InputOkButtonName = "OkButton";
inline constexpr const char* InputCancelButtonName = "CancelButton";

// Longest text the input dialog accepts.
inline constexpr int InputQueryMaxLength = 255;

// Asks a question (plain text) in a modal box with caption "Confirm", a question-mark icon
// and the buttons "&Yes" (the default) and "&No"; Esc and the close box answer No.
// Returns mrYes or mrNo.
TModalResult MessageDlgConfirm(const QString& text);

// Asks for one line of text in a modal dialog: caption, prompt (plain text), an edit that
// starts with `value` and takes at most 255 characters, and the buttons "OK" (the default)
// and "Cancel". On OK stores the text in `value` and returns true; Cancel, Esc and the
// close box leave `value` unchanged and return false.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
