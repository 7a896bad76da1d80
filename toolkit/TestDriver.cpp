// The test driver's part that is the same on every backend: what it reads of the toolkit's
// own state rather than of the platform's windows.
#include "toolkit/TestDriver.h"
#include "toolkit/HelpView.h"

namespace TestDriver {

std::vector<THelpWord> HelpWords() {
    std::vector<THelpWord> words;
    if (const THelpLayout* layout = HelpLayout()) {
        for (const THelpLayout::TWord& word : layout->Words())
            words.push_back(THelpWord{word.Text, word.Line, static_cast<double>(word.Left),
                                      static_cast<double>(word.Right)});
    }
    return words;
}

double HelpSpaceAdvance() {
    const THelpLayout* layout = HelpLayout();
    return layout != nullptr ? layout->SpaceAdvance() : 0;
}

} // namespace TestDriver
