// Toolkit exceptions: each carries the exact message the player sees in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace tk {

// Base of every failure the toolkit raises; the message is UTF-8 text.
class TToolkitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened: "Cannot open file <name>" with the name as it was given.
class TFileError : public TToolkitError {
public:
    using TToolkitError::TToolkitError;
};

// A file was opened but does not hold a usable bitmap: "Bitmap image is not valid".
class TBitmapError : public TToolkitError {
public:
    using TToolkitError::TToolkitError;
};

// A grid was asked for a negative (or absurdly large) column or row index.
class TGridError : public TToolkitError {
public:
    using TToolkitError::TToolkitError;
};

// A list of items (status panels, radio items) was asked for an index it does not have:
// "List index out of bounds (<index>)".
class TListIndexError : public TToolkitError {
public:
    explicit TListIndexError(int index)
        : TToolkitError("List index out of bounds (" + std::to_string(index) + ")") {}
};

} // namespace tk
