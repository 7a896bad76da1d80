// The folder the game works in: its data files' folder, settled as the program starts.
#pragma once

#include <filesystem>

// Whether a folder (empty: the working directory) holds the game's data files, judged by
// the first picture the game loads, which every install brings with the rest.
bool HoldsGameFiles(const std::filesystem::path& folder);

// Makes `programFolder` the working directory when the working directory does not hold the
// game's files and that folder does: the game started from a command prompt in another
// folder, or by a shortcut that names no folder to start in, then finds its pictures, help
// and champions file beside its executable. A working directory that holds them is kept.
// Returns whether the working directory changed.
bool EnterGameFolder(const std::filesystem::path& programFolder);
