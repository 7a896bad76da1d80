// Tests of what only the Win32 backend does.
#include <gtest/gtest.h>

TEST(Win32Backend, Placeholder) {}
