// Toolkit exceptions: each carries the exact message the player sees in the error box.
#pragma once

#include <stdexcept>
#include <string>

// Base of every failure the toolkit raises; the message is UTF-8 text.
class EToolkitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened: "Cannot open file <name>" with the name as it was given.
class EFileError : public EToolkitError {
public:
    using EToolkitError::EToolkitError;
};

// A file was opened but does not hold a usable bitmap: "Bitmap image is not valid".
class EBitmapError : public EToolkitError {
public:
    using EToolkitError::EToolkitError;
};

// A grid was asked for a negative (or absurdly large) column or row index.
class EGridError : public EToolkitError {
public:
    using EToolkitError::EToolkitError;
};
