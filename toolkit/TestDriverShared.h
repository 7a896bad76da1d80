// What each backend's part of the test driver takes from its part that is the same on every
// backend.
#pragma once

namespace tk {

class THelpLayout;
struct THelpRun;

namespace TestDriver {

// Puts the driver's hooks into the toolkit (the backend's PrepareTestDisplay does).
void InstallHooks();

// The open help window's layout of its topic, or null.
const THelpLayout* ShownHelpLayout();
// The first piece of a link to the topic in the help window's layout, or null.
const THelpRun* FirstHelpLinkTo(int topic);

} // namespace TestDriver

} // namespace tk
